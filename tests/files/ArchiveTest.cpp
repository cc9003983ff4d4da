/*
 * Checks that archives can be written and read back, and that faults, special files and entries
 * leading out of the target folder are handled without harm to the rest. Writer tests compare the
 * result with what unzip, the reader or the raw directory finds. Reader tests mostly build their
 * input with `zipOf`, which can state sizes, modes and checksums that a regular writer would not
 * produce. Nearly all work in one scratch folder, and loops clear the output between rounds.
 */
#include "ruv/misc/files/ArchiveReader.h"
#include "ruv/misc/files/ArchiveWriter.h"
#include "ruv/platform/os/NativePath.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <gmock/gmock.h>

#include <zlib.h>

#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using QvDataCompression::ArchiveReader;
using QvDataCompression::ArchiveWriter;
using support::readFile;
using support::scratchFolder;
using support::scratchPath;
using support::writeFile;
using Path = WispenString<wchar_t>;

// The generator has its default seed, so the bytes are the same in each run. They hardly compress,
// so the archive grows about as large as the input.
std::string noise(std::size_t size)
{
    std::minstd_rand random;
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() >> 8);
    return bytes;
}

// The defaults describe a regular file holding "x". The checksum does not follow `contents`:
// another text needs its own `crc`, unless a wrong sum is wanted.
struct Entry {
    std::string name;
    std::string contents = "x";
    unsigned mode = S_IFREG | 0644;
    std::uint32_t crc = 0x8CDC1683;  // Of "x".
};

// A zip stores a symbolic link as an entry whose contents are the target and whose mode says that
// it is a link, so the checksum is that of the target's text.
Entry link(std::string name, std::string const& target)
{
    auto const bytes = reinterpret_cast<unsigned char const*>(target.data());
    return {std::move(name), target, S_IFLNK | 0777, static_cast<std::uint32_t>(::crc32(0, bytes, target.size()))};
}

Entry linkUpwards(std::string name)
{
    return {std::move(name), "..", S_IFLNK | 0777, 0x9608161C};
}

// Copies the first `width` bytes of the number as they lie in memory, so this relies on a
// little-endian machine and a width of at most 8.
std::string littleEndian(std::uint64_t value, std::size_t width)
{
    return {reinterpret_cast<char const*>(&value), width};
}

/// An archive of stored entries from 2001-01-01, put together by hand. The last entry claims `lastSize` bytes, when
/// that is given.
Path zipOf(std::vector<Entry> const& entries, std::optional<std::uint32_t> lastSize = std::nullopt)
{
    std::string body;
    std::string directory;
    for (Entry const& entry : entries) {
        bool const isLast = &entry == &entries.back();
        std::string const size = littleEndian(isLast && lastSize ? *lastSize : entry.contents.size(), 4);
        // The 10 in 8 bytes fills four fields: version 10, then zero for flags, method (stored)
        // and time. The date 0x2A21 splits into year 21 after 1980, month 1 and day 1. The size
        // stands twice, as packed and unpacked size, and the 4 bytes for the length of the name
        // include an empty extra field.
        std::string const common = littleEndian(10, 8) + littleEndian(0x2A21, 2) + littleEndian(entry.crc, 4) + size +
                                   size + littleEndian(entry.name.size(), 4);
        // Has to come before `body` grows, as its size at this point is the offset of the entry.
        // The 3 after the version marks the archive as made on Unix, so that readers take `mode`,
        // the upper half of the external attributes, for file type and permissions.
        directory += "PK\1\2\12\3" + common + littleEndian(0, 8) + littleEndian(entry.mode, 2) +
                     littleEndian(body.size(), 4) + entry.name;
        body += "PK\3\4" + common + entry.name + entry.contents;
    }
    std::string const count = littleEndian(entries.size(), 2);
    // Each call replaces the same `in.zip`. The last number takes 6 bytes to cover the directory's
    // offset and the empty comment's length.
    return writeFile(scratchPath(L"in.zip"), body + directory + "PK\5\6" + littleEndian(0, 4) + count + count +
                                                 littleEndian(directory.size(), 4) + littleEndian(body.size(), 6));
}

TEST(ArchiveWriter, PacksWhatItCanOpenUnderFlatNames)
{
    std::string const large = noise(100'000);
    Path const first = writeFile(scratchPath(L"logs/large.log"), large);
    Path const second = writeFile(scratchPath(L"logs/deep/\u00E9\u65E5.log"), "text");
    Path const third = writeFile(scratchPath(L"empty"), "");
    {
        // The block closes the archive through the destructor, before unzip and the reader open
        // it.
        ArchiveWriter zip(scratchPath(), L"\u00FC.zip");
        // A path that does not exist is skipped without failing the call; `packedFiles` then tells
        // which ones went in.
        EXPECT_TRUE(zip.write(std::vector{first, scratchPath(L"missing"), second, third}));
        EXPECT_EQ(zip.packedFiles(), (std::vector{first, second, third}));
    }
    EXPECT_EQ(std::system(("unzip -tqq '" + scratchFolder().string() + "'/*.zip").c_str()), 0);

    // The target folders do not exist yet and are created. The entries carry no `logs/` or
    // `deep/`, only the last part of each name.
    ASSERT_TRUE(ArchiveReader::read(scratchPath(L"\u00FC.zip"), scratchPath(L"new/out")));
    EXPECT_EQ(readFile(scratchPath(L"new/out/large.log")), large);
    EXPECT_EQ(readFile(scratchPath(L"new/out/\u00E9\u65E5.log")), "text");
    EXPECT_EQ(readFile(scratchPath(L"new/out/empty")), "");
}

TEST(ArchiveWriter, TakesNothingUnlessItIsOpen)
{
    Path const file = writeFile(scratchPath(L"a"), "a");
    // Neither an empty path nor one in a folder that does not exist can be opened. The same object
    // must still be usable after `init`.
    for (Path const& path : {Path(), scratchPath(L"missing/a.zip")}) {
        ArchiveWriter zip(path);
        EXPECT_FALSE(zip.write(file));
        EXPECT_FALSE(zip.close());

        zip.init(scratchPath(L"a.zip"));
        EXPECT_TRUE(zip.write(file));
        EXPECT_TRUE(zip.close());
        EXPECT_FALSE(zip.write(file));
        // Closing again repeats the success of the first close, while the write before it is
        // refused.
        EXPECT_TRUE(zip.close());
    }
}

TEST(ArchiveWriter, ReportsAFullDisk)
{
    support::FailingFiles files;
    files.failAll(support::FileOperation::write);
    ArchiveWriter small(scratchPath(L"small.zip"));
    // So little data stays in memory, so the full disk shows only when the archive is closed. A
    // caller must therefore check `close` even if each write succeeded.
    EXPECT_TRUE(small.write(writeFile(scratchPath(L"small"), "still buffered")));
    EXPECT_FALSE(small.close());

    ArchiveWriter large(scratchPath(L"large.zip"));
    // This much noise does not fit the buffers, so the write itself fails, and the file must not
    // be listed as packed.
    EXPECT_FALSE(large.write(writeFile(scratchPath(L"large"), noise(300'000))));
    EXPECT_FALSE(large.close());
    EXPECT_TRUE(large.packedFiles().empty());

    // Here the data can be written, but the failure to close the file still has to be reported.
    files.failAll(support::FileOperation::close);
    ArchiveWriter lost(scratchPath(L"lost.zip"));
    EXPECT_TRUE(lost.write(scratchPath(L"small")));
    EXPECT_FALSE(lost.close());
}

TEST(ArchiveWriter, StopsAtAFileThatCannotBeReadToItsEnd)
{
    Path const file = writeFile(scratchPath(L"a"), noise(20'000));
    support::FailingFiles files;
    // The first read works, so the entry is already begun when the second fails. Only that one
    // call fails, and the file's second mention could be read; the empty list shows that nothing
    // is packed after the break.
    files.failNth(2, support::FileOperation::read);
    ArchiveWriter zip(scratchPath(L"a.zip"));
    EXPECT_FALSE(zip.write(std::vector{file, file}));
    EXPECT_FALSE(zip.close());
    EXPECT_TRUE(zip.packedFiles().empty());
}

TEST(ArchiveWriter, LeavesOutWhatIsNoRegularFileAndSaysSo)
{
    Path const file = writeFile(scratchPath(L"file"), "text");
    auto const pipe = scratchFolder() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", scratchFolder() / "pipeLink");
    std::filesystem::create_directory(scratchFolder() / "folder");
    std::vector<Path> const paths{scratchPath(L"pipe"), scratchPath(L"pipeLink"), L"/dev/null", scratchPath(L"folder"),
                                  file};

    support::CapturedLog log;
    ArchiveWriter zip(scratchPath(L"a.zip"));
    // Opening a pipe for reading blocks until someone opens it for writing. In its own thread, a
    // writer that does so can be noticed after 60 seconds instead of hanging the test.
    auto written = std::async(std::launch::async, [&] { return zip.write(paths); });
    if (written.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
        // The future from `std::async` waits for its thread when destroyed, so leaving the test
        // without freeing the writer would hang. Opening the other end releases it and closing
        // gives it the end of the file. With no reader, the non-blocking open just fails.
        do  // Lets the writer go, once for each time that it opens the pipe.
            ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        while (written.wait_for(std::chrono::seconds(1)) == std::future_status::timeout);
        FAIL() << "the writer waits for the pipe";
    }
    EXPECT_TRUE(written.get());
    EXPECT_TRUE(zip.close());
    EXPECT_EQ(zip.packedFiles(), std::vector{file});
    // The log has to name the two pipes and the device; the folder is left out of this check.
    for (Path const& special : {paths[0], paths[1], paths[2]})
        EXPECT_THAT(log.text(), testing::HasSubstr("'" + toNativePath(special) + "'"));
    EXPECT_EQ(std::system(("unzip -tqq '" + scratchFolder().string() + "/a.zip'").c_str()), 0);
}

/// Each name in the archive's directory, with whether it is marked as UTF-8.
std::map<std::string, bool> namesIn(std::string const& zip)
{
    std::map<std::string, bool> names;
    // Goes from one directory header to the next by signature, which works as long as names and
    // contents do not contain it. Within a header, the flags are at offset 8, the length of the
    // name at 28 and the name at 46; flag 0x800 means UTF-8.
    for (auto at = zip.find("PK\1\2"); at != std::string::npos; at = zip.find("PK\1\2", at + 1)) {
        auto const field = [&](std::size_t offset) {
            return static_cast<unsigned char>(zip[at + offset]) | static_cast<unsigned char>(zip[at + offset + 1]) << 8;
        };
        names[zip.substr(at + 46, field(28))] = (field(8) & 0x800) != 0;
    }
    return names;
}

TEST(ArchiveWriter, StoresANameAsItsBytes)
{
    // Only the valid name beyond ASCII is marked. Names that are not valid UTF-8 keep their bytes
    // without the mark; with their bad bytes replaced, "a\xFE.log" and "a\xFF.log" would become
    // one name.
    std::map<std::string, bool> const names{
        {"\xC3\xA9.log", true}, {"a\xFE.log", false}, {"a\xFF.log", false}, {"\xC3.log", false}, {"plain", false}};
    ArchiveWriter zip(scratchPath(L"a.zip"));
    for (auto const& [name, isUTF8] : names)
        EXPECT_TRUE(zip.write(writeFile(scratchPath() + fromNativePath(name), name)));
    ASSERT_TRUE(zip.close());
    EXPECT_EQ(zip.packedFiles().size(), names.size());
    EXPECT_EQ(namesIn(readFile(scratchPath(L"a.zip"))), names);
}

TEST(ArchiveReader, RestoresFoldersAndTimesBelowAFolderReachedByALink)
{
    std::filesystem::create_directories(scratchFolder() / "real/sub");
    std::filesystem::create_directory_symlink("real", scratchFolder() / "link");
    Path const zip = zipOf({{"./", "", S_IFDIR | 0755, 0}, {"d/", "", S_IFDIR | 0755, 0}, {"d/e/f"}});
    // The target itself may lead through a link and "..", as the caller chose it; the restrictions
    // apply to the entries. `link/sub/..` is the folder `real`, and `d/e` is made although it has
    // no entry of its own.
    ASSERT_TRUE(ArchiveReader::read(zip, scratchPath(L"link/sub/..")));
    EXPECT_EQ(readFile(scratchPath(L"real/d/e/f")), "x");

    struct stat status {};
    ASSERT_EQ(stat((scratchFolder() / "real/d/e/f").c_str(), &status), 0);
    // The number is midnight UTC on 2001-01-01. A day of tolerance covers the local time zone.
    EXPECT_NEAR(status.st_mtime, 978'307'200, 24 * 3600);  // Zip times are local.
}

TEST(ArchiveReader, RefusesWhatWouldLeaveTheFolderAndCarriesOn)
{
    // Names can leave the folder directly, after going down first, or through a link unpacked just
    // before. The other two cases aim at the target folder itself. The last entry of each archive
    // is harmless and must still arrive.
    for (std::vector<Entry> entries : std::vector<std::vector<Entry>>{
             {{"../evil"}}, {{"a/../../evil"}}, {linkUpwards("up"), {"up/evil"}}, {linkUpwards(".")}, {{"/."}}}) {
        SCOPED_TRACE(entries.front().name);
        entries.push_back({"good"});
        support::CapturedLog log;
        EXPECT_FALSE(ArchiveReader::read(zipOf(entries), scratchPath(L"out")));
        EXPECT_TRUE(log.text().starts_with("Failed to write archive header: ")) << log.text();
        EXPECT_EQ(readFile(scratchPath(L"out/good")), "x");
        EXPECT_FALSE(std::filesystem::exists(scratchFolder() / "evil"));
        // Otherwise a link or folder from this round could change the outcome of the next.
        std::filesystem::remove_all(scratchFolder() / "out");
    }
}

TEST(ArchiveReader, LeavesNothingOfAnEntryThatClaimsMoreThanItHolds)
{
    // The entry holds 1 byte but claims 2, or nearly 4 GiB. The earlier file "old" must not
    // survive either, as it could be taken for the unpacked contents.
    for (std::uint32_t claimed : {2u, 0xFFFF'FFF0u}) {
        SCOPED_TRACE(claimed);
        writeFile(scratchPath(L"out/long"), "old");
        EXPECT_FALSE(ArchiveReader::read(zipOf({{"good"}, {"long"}}, claimed), scratchPath(L"out")));
        EXPECT_EQ(readFile(scratchPath(L"out/good")), "x");
        // `symlink_status` does not follow links, so a dangling one would be noticed too.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scratchFolder() / "out/long")));
        std::filesystem::remove_all(scratchFolder() / "out");
    }
}

/// The names below `folder`, each with a letter for its kind: d, f, l or s for anything else.
std::map<std::string, char> kindsUnder(std::filesystem::path const& folder)
{
    std::map<std::string, char> kinds;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Looks at the entry itself instead of the target of a link. The iterator does not enter
        // linked folders either, so a link to "." causes no endless descent.
        auto const status = entry.symlink_status();
        kinds[entry.path().lexically_relative(folder)] = std::filesystem::is_symlink(status)        ? 'l'
                                                         : std::filesystem::is_directory(status)    ? 'd'
                                                         : std::filesystem::is_regular_file(status) ? 'f'
                                                                                                    : 's';
    }
    return kinds;
}

TEST(ArchiveReader, MakesNoDeviceNorPipeAndCarriesOn)
{
    // Only the superuser could make the devices: run as such, this shows that they are refused. A pipe comes from
    // libarchive as an empty file, or it is refused.
    for (unsigned kind : {S_IFCHR, S_IFBLK, S_IFSOCK, S_IFIFO}) {
        SCOPED_TRACE(kind);
        support::CapturedLog log;
        bool const read = ArchiveReader::read(zipOf({{"special", "", kind | 0666, 0}, {"good"}}), scratchPath(L"out"));
        auto const kinds = kindsUnder(scratchFolder() / "out");
        EXPECT_EQ(kinds.at("good"), 'f');
        // Both outcomes are accepted for a pipe, but they must agree: an empty regular file goes
        // with success, and a refusal with a log message and no entry.
        if (kind == S_IFIFO && kinds.contains("special")) {
            EXPECT_TRUE(read);
            EXPECT_EQ(kinds.at("special"), 'f');
        } else {
            EXPECT_FALSE(read);
            EXPECT_TRUE(log.text().starts_with("Failed to write archive header: ")) << log.text();
            EXPECT_EQ(kinds.size(), 1u);
        }
        std::filesystem::remove_all(scratchFolder() / "out");
    }
}

TEST(ArchiveReader, MakesOnlyLinksThatStayInsideTheFolder)
{
    // Targets count from the folder that holds the link: "../../d" in `d/e` climbs to the top and
    // enters `d`, so it stays inside. A target that does not exist is no reason to refuse.
    std::vector<Entry> const inside{{"d/", "", S_IFDIR | 0755, 0}, link("here", "."),       link("d/up", ".."),
                                    link("d/e/f", "../../d"),      link("d/sub", "e/./f/"), link("d/broken", "g")};
    // The last two climb back after going down: the first leaves through the link before it, and the second would
    // too if "d" were such a link.
    std::vector<std::vector<Entry>> const refused{{link("abs", "/etc")},
                                                  {link("abs", "/")},
                                                  {link("up", "..")},
                                                  {link("d/up", "../..")},
                                                  {link("d/e/up", "../../..")},
                                                  {link("down", "d/../..")},
                                                  {link("d/e", "."), link("d/out", "e/../..")},
                                                  {link("d/back", "../d/..")}};
    EXPECT_TRUE(ArchiveReader::read(zipOf(inside), scratchPath(L"in")));
    auto const made = kindsUnder(scratchFolder() / "in");
    EXPECT_EQ(made, (std::map<std::string, char>{{"d", 'd'},
                                                 {"here", 'l'},
                                                 {"d/up", 'l'},
                                                 {"d/e", 'd'},
                                                 {"d/e/f", 'l'},
                                                 {"d/sub", 'l'},
                                                 {"d/broken", 'l'}}));
    // The target is stored exactly as given, without being tidied up.
    EXPECT_EQ(std::filesystem::read_symlink(scratchFolder() / "in/d/sub"), "e/./f/");

    for (std::vector<Entry> entries : refused) {
        SCOPED_TRACE(entries.back().name + " -> " + entries.back().contents);
        // Taken before "good" is added, so it points to the link under test. A link ahead of it,
        // such as `d/e`, is allowed and may exist.
        std::size_t const refused = entries.size() - 1;
        entries.push_back({"good"});
        support::CapturedLog log;
        EXPECT_FALSE(ArchiveReader::read(zipOf(entries), scratchPath(L"out")));
        EXPECT_TRUE(log.text().starts_with("Failed to write archive header: ")) << log.text();
        auto const kinds = kindsUnder(scratchFolder() / "out");
        EXPECT_EQ(kinds.count(entries[refused].name), 0u);
        EXPECT_EQ(kinds.at("good"), 'f');
        std::filesystem::remove_all(scratchFolder() / "out");
    }
}

TEST(ArchiveReader, PutsAnAbsoluteNameBelowTheCurrentFolder)
{
    auto const target = scratchFolder() / "evil";
    auto const previous = std::filesystem::current_path();
    // With an empty target, entries go below the current folder, so the test moves to the home
    // folder first.
    std::filesystem::current_path(support::homeFolder());
    EXPECT_TRUE(ArchiveReader::read(zipOf({{target.string()}}), L""));
    // `relative_path` drops the leading slash, so the entry has to appear under the current folder
    // with all its parent folders, and not at the absolute place it names.
    EXPECT_TRUE(std::filesystem::exists(target.relative_path()));
    EXPECT_FALSE(std::filesystem::exists(target));
    std::filesystem::current_path(previous);
}

TEST(ArchiveReader, ReportsDamage)
{
    Path const out = scratchPath(L"out");
    // "y" is stored with the checksum of "x". The damage is reported, but the entry after it is
    // still unpacked.
    EXPECT_FALSE(ArchiveReader::read(zipOf({{"wrongSum", "y"}, {"good"}}), out));
    EXPECT_EQ(readFile(scratchPath(L"out/good")), "x");

    std::string bytes = readFile(zipOf({{"a"}, {"b"}}));
    // Breaks the signature in front of the second entry's data, while the directory at the end of
    // the archive still lists that entry.
    bytes[bytes.rfind("PK\3\4")] = '?';
    EXPECT_FALSE(ArchiveReader::read(writeFile(scratchPath(L"bad.zip"), bytes), out));

    for (Path const& path : {Path(), scratchPath(L"missing.zip"), writeFile(scratchPath(L"text.zip"), "no zip")}) {
        support::CapturedLog log;
        EXPECT_FALSE(ArchiveReader::read(path, out));
        EXPECT_TRUE(log.text().starts_with("Failed to open archive: '")) << log.text();
    }
}

}  // namespace
