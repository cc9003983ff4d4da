/*
 * Checks that saving a file leaves either the complete new contents or the untouched old ones,
 * whatever goes wrong on the way. Each kind of writer is wrapped in a function of the same shape
 * and kept in one table, which the tests walk through. The sweep breaks one file operation after
 * another during a save and inspects the folder each time, while another test makes the disk
 * appear full in a child process. The remaining tests call replaceFile directly on links, foreign
 * owners, devices and pipes.
 */
#include "ruv/platform/os/FileReplacement.h"

#include "ruv/misc/commands/CommandMacro.h"
#include "ruv/misc/config/configb.h"
#include "ruv/misc/core/AssocList.h"
#include "ruv/misc/files/ArchiveWriter.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/QvkFile.h"
#include "ruv/misc/files/StringHolder.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/files/text.h"
#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/StreamFile.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Path = WispenString<wchar_t>;
using support::FileOperation;

/// Writes the version's contents to the path, as a caller of that writer would.
using Save = std::function<bool(Path const& path, int version)>;

// The table below fills these by position, so the order of the fields matters.
struct Writer {
    Save save;
    bool retriesOpening = false;  ///< So it may meet a fault at opening and still succeed.
    Save skippingInput = {};      ///< What it makes of an input that it can't read, and skips without failing.
};

// Version 1 with "s" gives "s100s101" up to "s139", version 2 "s200" up to "s239". Both are 160
// bytes long, so a mix of old and new shows in the bytes and not in the size, and both exceed the
// 64 bytes allowed in the full-disk test.
std::string numbered(int version, char const* what)
{
    std::string text;
    for (int step = 0; step < 40; ++step)
        text += std::string(what) + std::to_string(version * 100 + step);
    return text;
}

bool writeStream(Path const& path, int version)
{
    StreamFile file;
    if (!file.create(path, StreamFile::kWrite))
        return false;
    std::string const bytes = numbered(version, "s");
    // The result of write isn't looked at here, so flush has to report a failure that happened
    // earlier.
    file.write(bytes.data(), static_cast<unsigned>(bytes.size()));
    return file.flush();
}

bool writeQvk(Path const& path, int version)
{
    // Opening isn't checked by itself; a file that didn't open has to show as a failed write or
    // close.
    QvkFile file(path, iFile::writeAccess, iFile::eOpenBehaviour::createEmpty, iFile::eShareMode::none);
    std::string const bytes = numbered(version, "q");
    return file.write(reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<unsigned>(bytes.size())) &&
           file.close();
}

bool writeMacro(Path const& path, int version)
{
    CommandMacro macro;
    macro.setName(L"M" + Path(std::to_wstring(version)));
    for (int step = 0; step < 40; ++step)
        macro.addCommand(MacroElement(Path(std::to_wstring(version * 100 + step))));
    return macro.save(path);
}

bool writeRecord(Path const& path, int version)
{
    configb record;
    for (int key = 0; key < 40; ++key)
        record.set(WispenString<char>(("k" + std::to_string(key)).c_str()), version * 100 + key);
    return record.dump(path);
}

bool writeTextFile(Path const& path, int version)
{
    TextFile file;
    for (int line = 0; line < 40; ++line)
        file.appendLine(WispenString<char>(numbered(version, "t").substr(0, line + 1).c_str()));
    return file.save(path);
}

bool writeGapText(Path const& path, int version)
{
    text edited(4096);
    for (char const character : numbered(version, "g"))
        edited.insert(character);
    return edited.save(path) == text::kDone;
}

bool writeJSON(Path const& path, int version)
{
    JSON::Builder builder(JSON::Builder::kDefault);
    // The child without a name is the outermost object, and it has to be closed before writeTo.
    builder.startChild(nullptr);
    for (int key = 0; key < 40; ++key)
        builder.add(("k" + std::to_string(key)).c_str(), version * 100 + key);
    builder.endChild();
    return builder.writeTo(path);
}

bool writeBlock(Path const& path, int version)
{
    return saveFile(Qv::makePtr<StringHolder>(WispenString<char>(numbered(version, "b").c_str())), path);
}

bool writePairs(Path const& path, int version)
{
    AssocList list;
    AssocListRep& pairs = list.demand();
    for (int key = 0; key < 40; ++key)
        pairs.set(("k" + std::to_string(key)).c_str(), std::to_string(version * 100 + key).c_str());
    // This writer takes a narrow native path, unlike the others, hence the conversion.
    return pairs.writeToFile(WispenString<char>(toNativePath(path).c_str()));
}

// Packs a file that doesn't exist. The archiver is expected to skip it and still succeed, which
// gives the bytes of an archive whose input couldn't be read; the version plays no part.
bool writeEmptyArchive(Path const& path, int)
{
    QvDataCompression::ArchiveWriter archive(path);
    return archive.write(support::scratchPath(L"packed/missing")) && archive.close();
}

bool writeArchive(Path const& path, int version)
{
    // The packed file lies in a folder of its own: only the archive's folder is checked.
    Path const packed = support::scratchPath(L"packed/log") + Path(std::to_wstring(version));
    // Written once per version and then reused, so the input stays the same between the reference
    // archive and the saves compared with it. The first call comes from bytesOf, before any fault
    // is set up.
    if (!fs::exists(toNativePath(packed)))
        support::writeFile(packed, numbered(version, "a"));
    QvDataCompression::ArchiveWriter archive(path);
    return archive.write(packed) && archive.close();
}

std::map<std::string, Writer> const& everyWriter()
{
    // A new writer of whole files needs just an entry here to be covered by the three tests that
    // walk this table.
    static std::map<std::string, Writer> const writers{
        {"StreamFile", {writeStream, true}},
        {"QvkFile", {writeQvk}},
        {"CommandMacro", {writeMacro}},
        {"configb", {writeRecord}},
        {"TextFile", {writeTextFile}},
        {"text", {writeGapText}},
        {"JSON", {writeJSON}},
        {"saveFile", {writeBlock}},
        {"AssocList", {writePairs}},
        {"ArchiveWriter", {writeArchive, false, writeEmptyArchive}},
    };
    return writers;
}

/// What the folder holds, name by name.
std::map<std::string, std::string> contentsOf(fs::path const& folder)
{
    std::map<std::string, std::string> files;
    for (auto const& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = support::readFile(fromNativePath(entry.path().string()));
    return files;
}

// Saves undisturbed to get the bytes to compare with, then removes the file. A writer's output
// must therefore depend on the version alone, not on the path or on the time of the call.
std::string bytesOf(Save const& write, int version)
{
    Path const path = support::scratchPath(L"reference");
    EXPECT_TRUE(write(path, version));
    std::string bytes = support::readFile(path);
    fs::remove(toNativePath(path));
    return bytes;
}

/// Sweeps the faults over one save, from a missing file and then over an old one.
void sweep(Writer const& writer, std::optional<FileOperation> alwaysFailing)
{
    // A folder apart from the reference and the packed files, so whatever appears beside "target"
    // was left by the save itself.
    fs::path const folder = support::scratchFolder() / "out";
    fs::remove_all(folder);
    fs::create_directory(folder);
    Path const path = fromNativePath((folder / "target").string());

    // Empty during version 1, when no file exists yet; during version 2 it holds the bytes of
    // version 1.
    std::optional<std::string> old;
    for (int version = 1; version <= 2; ++version) {
        SCOPED_TRACE(version);
        std::string const whole = bytesOf(writer.save, version);
        std::string const skipped = writer.skippingInput ? bytesOf(writer.skippingInput, version) : whole;
        support::FailingFiles files;
        // Each round breaks the n-th operation, until a save meets no fault. A save of five
        // operations takes six rounds: five with a fault and a last one that runs through.
        for (unsigned n = 1;; ++n) {
            SCOPED_TRACE(n);
            if (alwaysFailing)
                files.failNthAndAll(n, *alwaysFailing);
            else
                files.failNth(n);
            bool const saved = writer.save(path, version);
            unsigned const faults = files.failures();
            unsigned const opens = files.count(FileOperation::open);
            // Faults end before the folder is read, so that the checks and the cleaning up below
            // aren't hit by them.
            files.failNone();

            auto left = contentsOf(folder);
            // Taking the target out leaves just unexpected siblings in the map. The handle is
            // empty if there was no target.
            auto const target = left.extract("target");
            // A fault on the input may leave a successful save with fewer contents. It is accepted
            // when the target equals the reference made without that input, and the checks on
            // bytes and result are then passed over.
            bool const skippedInput =
                saved && faults != 0 && writer.skippingInput && target && target.mapped() == skipped;
            if (skippedInput) {
            } else if (saved) {
                ASSERT_TRUE(target);
                EXPECT_EQ(target.mapped(), whole);
            } else if (old) {
                ASSERT_TRUE(target);
                EXPECT_EQ(target.mapped(), *old);
            } else {
                // A failed first save must not leave a target at all, not even an empty one.
                EXPECT_FALSE(target);
            }
            // Success and the absence of faults must go together, with one exception: a writer
            // that retries opening, and did open more than once, may have recovered.
            if (!skippedInput && !(writer.retriesOpening && opens > 1)) {
                EXPECT_EQ(saved, faults == 0) << "a fault that no caller hears of";
            }
            for (auto const& [name, bytes] : left) {
                // Only a clean-up that failed too may leave a sibling, and never a piece of the new contents.
                EXPECT_TRUE(alwaysFailing) << name;
                // A leftover may be empty or complete, but not something in between.
                EXPECT_TRUE(bytes.empty() || bytes == whole) << name << " holds " << bytes.size() << " bytes";
                fs::remove(folder / name);
            }
            // Leaves before the reset below, so the finished file stays in place and serves as the
            // old one for version 2.
            if (faults == 0)
                break;
            // Puts back the starting state, the old bytes or no file, so that the next round
            // doesn't build on this one.
            if (old)
                support::writeFile(path, *old);
            else
                fs::remove(toNativePath(path));
        }
        old = whole;
    }
}

TEST(WholeFileWriters, LeaveTheOldFileOrTheWholeNewOneAfterAnyFault)
{
    for (auto const& [name, write] : everyWriter()) {
        SCOPED_TRACE(name);
        sweep(write, std::nullopt);
    }
}

// Here removing fails in every round as well, so a temporary file may stay behind; the sweep then
// judges its contents.
TEST(WholeFileWriters, LeaveNoPieceOfTheNewContentsWhenTheCleanUpFailsToo)
{
    for (auto const& [name, write] : everyWriter()) {
        SCOPED_TRACE(name);
        sweep(write, FileOperation::remove);
    }
}

/// In a child process: ends with 0 when the save failed and left the old file alone in its folder.
[[noreturn]] void saveOnAFullDisk(Save const& write, Path const& path)
{
    // Without this the signal would end the process at the limit; ignored, it lets the write fail
    // with an error that the writer has to report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit const limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The save comes first and has to fail; then the old bytes must be there, and one entry in the
    // folder means that no temporary file was left.
    bool const failed = !write(path, 1) && support::readFile(path) == "old" &&
                        std::distance(fs::directory_iterator(fs::path(toNativePath(path)).parent_path()),
                                      fs::directory_iterator()) == 1;
    std::exit(failed ? 0 : 1);
}

TEST(WholeFileWriters, LeaveTheOldFileWhenTheDiskFillsUp)
{
    Path const path = support::writeFile(support::scratchPath(L"full/target"), "old");
    for (auto const& [name, writer] : everyWriter()) {
        SCOPED_TRACE(name);
        auto const& write = writer.save;
        // Shows that the save works without a limit. For the archive it also creates the packed
        // file, whose 160 bytes the child couldn't write under its limit of 64.
        bytesOf(write, 1);
        EXPECT_EXIT(saveOnAFullDisk(write, path), testing::ExitedWithCode(0), "");
    }
}

// Replacing the link itself would turn it into a plain file and leave the shared one old. Two
// entries at the end, the link and its file, rule out a leftover.
TEST(FileReplacement, ReplacesWhatALinkPointsToWithItsPermissions)
{
    Path const shared = support::writeFile(support::scratchPath(L"linked/shared"), "old");
    fs::permissions(toNativePath(shared), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::path const link = support::scratchFolder() / "linked/link";
    fs::create_symlink(toNativePath(shared), link);

    ASSERT_TRUE(replaceFile(fromNativePath(link.string()), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(support::readFile(shared), "new");
    EXPECT_EQ(fs::status(toNativePath(shared)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(contentsOf(link.parent_path()).size(), 2u);
}

TEST(FileReplacement, KeepsTheOwnerAndGroupOfTheFileThatItReplaces)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root may give a file to another owner.";
    Path const target = support::writeFile(support::scratchPath(L"theirs"), "old");
    // These are bare numbers, so no account with them has to exist.
    ASSERT_EQ(::chown(toNativePath(target).c_str(), 4321, 8765), 0);

    ASSERT_TRUE(replaceFile(target, "new"));
    struct stat status {};
    ASSERT_EQ(::stat(toNativePath(target).c_str(), &status), 0);
    EXPECT_EQ(support::readFile(target), "new");
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 8765u);
}

TEST(FileReplacement, WritesDevicesAndPipesInPlace)
{
    EXPECT_TRUE(replaceFile(L"/dev/null", "bytes"));
    // Linux answers each write to /dev/full with "no space left", so the error has to come back to
    // the caller.
    EXPECT_FALSE(replaceFile(L"/dev/full", "bytes"));

    fs::path const pipe = support::scratchFolder() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // The reader needs a thread of its own, started first: opening the pipe to write waits until
    // someone opens it to read.
    std::thread reader([&] {
        std::ifstream input(pipe);  // Meets the writer: opening a pipe waits for its other end.
        received.assign(std::istreambuf_iterator<char>(input), {});
    });
    EXPECT_TRUE(replaceFile(fromNativePath(pipe.string()), "through the pipe"));
    // The reader ends once the writing end is closed. Joining before the comparison also makes it
    // valid to read the text that the other thread filled.
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
