/*
 * Exercises a TagMarkerTable on files in a scratch folder: what it writes, what it reads back, and
 * what survives when a file operation, an allocation or a note's own packing fails. Each case
 * starts with notes 1 to 3 holding a, b and c in memory. textsOf then shows the table, with "-"
 * for a marker without an object, and storedTexts shows the file, or "failed". Later cases rest on
 * two rules: a save replaces the file whole or not at all, and a file the table could not read is
 * left alone unless that table had read or written it before.
 */
#include "ruv/misc/persist/TagMarkerTable.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "tests/persist/TaggedNote.h"
#include "tests/support/Blocking.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <stdexcept>

namespace {

using support::FileOperation;

std::string stored(Streamable const& object)
{
    return support::packedBy([&](PStream& stream) { stream << object; });
}

std::string stored(unsigned number, char const* text)
{
    return stored(*makeNote(number, text));
}

/// A hook that acts for one note only.
Note::StreamHook forNote(unsigned number, std::function<void(PStream&)> const& action)
{
    // Captures by value, because the hook outlives this call's parameters.
    return [=](Note const& note, PStream& stream) {
        if (note.gid() == noteId(number))
            action(stream);
    };
}

// The cast is unchecked, so this fits only hooks run by a table's own saving or reading, where the
// stream's context is that table.
TagMarkerTable& tableBehind(PStream& stream)
{
    return *static_cast<TagMarkerTable*>(stream.context);
}

void failStream(PStream& stream)
{
    stream.errorText.append("Bad note.");
}

void throwLogicError(PStream&)
{
    throw Qv::Exception::LogicError("bad", "Note.cpp", 7);
}

// Unlike the LogicError above, which the table turns into a failed result, this one passes out of
// closeSwap, reOpen and demand. openSwap instead logs it and reports failure.
void throwForeignError(PStream&)
{
    throw std::runtime_error("bad");
}

struct TagTable : testing::Test, NoteStore {
    // True means that a file was read. False with failed cleared means there was nothing to read,
    // and false with failed set means a file could not be read. The table is replaced in all three
    // cases.
    bool open(iFile::eOpenBehaviour behaviour = kRead)
    {
        return TagMarkerTable::openSwap(table, folder, cookie, failed, behaviour, {});
    }

    NoSleep threads;
    support::CapturedLog log;
    Qv::Ptr<TagMarkerTable> table = tableOf("abc");
    bool failed = true;
    // One-letter notes all pack to this many bytes, so offsets and cut points can be worked out as
    // multiples of it.
    std::size_t const noteSize = stored(1, "a").size();
};

TEST_F(TagTable, KeepsOneMarkerForEachIdentityInOrderOfEntry)
{
    // intern hands back the marker it was given even though number 2 is taken, so its result does
    // not prove entry; b stays in place.
    auto const twin = Qv::makePtr<TagMarker>(*table, makeNote(2, "x"));
    EXPECT_EQ(table->intern(twin), twin);
    EXPECT_EQ(table->extract((*table)[0])->asString(), "a");
    table->intern(makeNote(1, "d"));
    table->destroyMarker(noteId(9));
    EXPECT_EQ(textsOf(*table), "bcd");
    EXPECT_EQ(table->buildIdMap(), 3u);

    EXPECT_FALSE(table->modified());
    table->find(noteId(1)).instance()->setModified(true);
    EXPECT_TRUE(table->modified());

    // Index 1 is c by now. Its drop records nothing, and the dying table notifies only for b and
    // d, which are still in memory.
    recordEvents();
    (*table)[1]->drop();
    table.decRef();
    EXPECT_EQ(events, "preDelete:b preDelete:d ");
}

TEST_F(TagTable, AMarkerThatIsNotTheTablesRemovesNoneOfItsMarkers)
{
    auto const twin = Qv::makePtr<TagMarker>(*table, makeNote(2, "x"));
    table->intern(twin);
    Qv::Ptr<TagMarker> const extracted = (*table)[0];
    Qv::Ptr<Taggable> const object = table->extract(extracted);
    table->intern(object);

    // The table holds both identities under other markers, so a removal must compare the marker
    // itself. Matching by identity would take out b or a.
    for (auto const& marker : {twin, extracted}) {
        EXPECT_FALSE(table->extract(marker));
        table->destroyMarker(marker);
        marker->destroy();
        TagBase(marker).destroy();
    }
    EXPECT_EQ(textsOf(*table), "bca");
    ASSERT_TRUE(table->flush({}));
    EXPECT_EQ(storedTexts(), "bca");
}

TEST_F(TagTable, FindsIdentitiesThatLieFarApart)
{
    std::vector<IdStamp> identities;
    for (unsigned i = 1; i <= 64; ++i) {
        // The product wraps at 32 bits, i = 2 giving 0x3C6EF372, which is below the value for i =
        // 1, so identities do not enter in ascending order.
        identities.emplace_back(1, i * 0x9E37'79B9u, 0);
        table->intern(Qv::makePtr<TagMarker>(*table, identities.back()));
    }
    for (IdStamp const& identity : identities)
        EXPECT_EQ(table->find(identity).gid(), identity);
}

TEST_F(TagTable, DotsItsExtension)
{
    for (auto const& [given, taken] : {std::pair{L"x", L".x"}, {L".x", L".x"}, {L"", L""}}) {
        table->extension(given);
        EXPECT_EQ(table->extension(), taken);
    }
}

TEST_F(TagTable, FlushWritesThePersistentObjectsInMemoryBackToBack)
{
    table->intern(makeNote(4, "d"));
    (*table)[0]->drop();
    (*table)[2]->instance()->setTransient(true);
    // a has no object and c is transient, so b is written at 0 and d at noteSize, although d's
    // marker is at index 3.
    ASSERT_TRUE(table->flush({}));
    EXPECT_EQ(support::readFile(path), stored(2, "b") + stored(4, "d"));
    EXPECT_EQ((*table)[3]->offset(), noteSize);
    EXPECT_EQ((*table)[3]->length(), noteSize);
    EXPECT_EQ(table->swapFile(), nullptr);

    table->displaceAll();
    ASSERT_TRUE(table->flush(folder + L"copy"));
    EXPECT_EQ(support::readFile(folder + L"copy"), "");
    EXPECT_EQ(storedTexts(), "bd");
}

TEST_F(TagTable, CloseNotifiesBeforeEachWriteAndDropsOnce)
{
    recordEvents();
    Note::onPack = [&](Note const&, PStream&) { events += "pack "; };
    EXPECT_TRUE(table->closeSwap(/*save=*/true));
    EXPECT_EQ(events, "displace:a pack displace:b pack displace:c pack ");
    EXPECT_EQ(textsOf(*table), "---");
    // Nothing is left in memory, yet this close must succeed without writing an empty file over
    // "abc".
    EXPECT_TRUE(table->closeSwap(/*save=*/true));
    EXPECT_EQ(storedTexts(), "abc");
}

TEST_F(TagTable, AFailedFileOperationLeavesTheWholeOldOrNewTableAndSaysWhich)
{
    for (bool const closing : {false, true}) {
        unsigned refusals = 0;
        // Fails the first file operation, then the second and so on, until n lies past the last
        // one and no fault occurs. faults starts at 1 only to enter the loop.
        for (unsigned n = 1, faults = 1; faults != 0; ++n) {
            SCOPED_TRACE(n);
            support::writeFile(path, stored(1, "o"));
            table = tableOf("abc");
            support::FailingFiles files;
            files.failNth(n);
            bool const saved = closing ? table->closeSwap(/*save=*/true) : table->flush({});
            faults = files.failures();
            files.failNone();

            refusals += saved ? 0 : 1;
            EXPECT_EQ(storedTexts(), saved ? "abc" : "o");
            EXPECT_EQ(textsOf(*table), saved && closing ? "---" : "abc");
            EXPECT_EQ((*table)[0]->length(), saved ? noteSize : 0);
            EXPECT_TRUE(table->closeSwap(/*save=*/true));
            EXPECT_EQ(storedTexts(), "abc");
        }
        EXPECT_EQ(refusals, 3u);  // The write, the close and the move. Opening is tried again.
    }
}

TEST_F(TagTable, ASaveThatRunsOutOfMemoryLeavesTheOldFileAndAllObjects)
{
    support::writeFile(path, stored(1, "o"));
    auto const closeWithin = [&](std::size_t allowance) {
        support::FailingAllocator const allocator(allowance);
        try {
            return table->closeSwap(/*save=*/true);
        } catch (Qv::Exception::BadAlloc const&) {
            return false;
        }
    };
    // Each turn raises the allowance by one, so memory runs out later and later in the save. The
    // limit of 1000 ends the loop if no allowance suffices.
    for (std::size_t allowance = 0; !closeWithin(allowance); ++allowance) {
        SCOPED_TRACE(allowance);
        ASSERT_EQ(storedTexts(), "o");
        ASSERT_EQ(textsOf(*table), "abc");
        ASSERT_LT(allowance, 1000u);
    }
    EXPECT_EQ(storedTexts(), "abc");
}

TEST_F(TagTable, AFailedPackCommitsNothingAndLosesNothing)
{
    support::writeFile(path, stored(1, "o"));
    auto const purge = [](PStream& stream) { tableBehind(stream).purge(); };
    // Displaces a note that comes after the one being packed and then fails; the table must still
    // end as "abc".
    auto const displaceAndFail = [](PStream& stream) {
        tableBehind(stream).find(noteId(3)).displace();
        failStream(stream);
    };
    // The plus turns a lambda into a function pointer, so that the list has one element type.
    for (auto const fault : {failStream, throwLogicError, +purge, +displaceAndFail}) {
        Note::onPack = forNote(2, fault);
        EXPECT_FALSE(table->flush({}));
        EXPECT_FALSE(table->closeSwap(/*save=*/true));
    }
    Note::onPack = forNote(2, throwForeignError);
    // Even when a foreign exception passes out, the swap file must be closed and the .TMP file
    // beside the target removed, as the checks below demand.
    EXPECT_THROW(std::ignore = table->closeSwap(/*save=*/true), std::runtime_error);

    EXPECT_EQ(table->swapFile(), nullptr);
    EXPECT_EQ(textsOf(*table), "abc");
    EXPECT_EQ(storedTexts(), "o");
    EXPECT_FALSE(fileExists(path + L".TMP"));
}

TEST_F(TagTable, ASaveWaitsForEachMarkerButNotWithTheTableLocked)
{
    Qv::Ptr<TagMarker> const marker = (*table)[1];
    ASSERT_TRUE(marker->lock());
    // The saver packs a, then waits for b's lock. Were the table locked meanwhile, destroyMarker
    // would wait for the saver and the saver for this thread. a stays in the file because it was
    // already packed, and b is saved with its new text x.
    std::thread saver = support::startBlocked([&] { EXPECT_TRUE(table->flush({})); });
    Qv::dynamicCast<Note>(marker->instance())->text = "x";
    table->destroyMarker(noteId(1));
    marker->unlock();
    saver.join();
    EXPECT_EQ(storedTexts(), "axc");
}

TEST_F(TagTable, ADyingObjectMayUseAReferenceToADestroyedOne)
{
    struct Parent : Taggable {
        ~Parent() override { EXPECT_FALSE(child.displace() || child.demand()); }
        TagBase child;
    };
    auto parent = Qv::makePtr<Parent>();
    parent->child = table->find(noteId(1));
    table->intern(parent);
    // Leaves the table as the parent's last owner, so the parent's destructor runs inside
    // table.decRef, after the child is gone.
    parent.decRef();
    EXPECT_TRUE(table->find(noteId(1)).destroy());
    table.decRef();
}

TEST_F(TagTable, RefusesAFileOperationInsideAnother)
{
    Note::onPack = forNote(2, [&](PStream&) { EXPECT_FALSE(table->flush({}) || table->reOpen()); });
    EXPECT_TRUE(table->flush({}));
    EXPECT_EQ(storedTexts(), "abc");
}

TEST_F(TagTable, ADemandInsidePackGivesOnlyTheRightObjectAndLeavesThePosition)
{
    ASSERT_TRUE(table->flush({}));
    (*table)[0]->drop();  // Its place goes to the second note.
    // By now the new file has b at offset 0, where a used to lie, so demanding a must fail rather
    // than give b. b itself can be read back from the unfinished file. After each demand, failed
    // or not, the stream must return to its old position, or c would be written in the wrong
    // place.
    Note::onPack = forNote(3, [&](PStream&) {
        (*table)[1]->drop();
        EXPECT_FALSE((*table)[0]->demand());
        Note::onUnpack = forNote(2, failStream);
        EXPECT_FALSE((*table)[1]->demand());
        Note::onUnpack = forNote(2, throwForeignError);
        EXPECT_THROW((*table)[1]->demand(), std::runtime_error);
        Note::onUnpack = nullptr;
        EXPECT_TRUE((*table)[1]->demand());
    });
    EXPECT_TRUE(table->flush({}));
    EXPECT_EQ(textsOf(*table), "-bc");
    EXPECT_EQ(storedTexts(), "bc");
}

TEST_F(TagTable, ObjectsMayDemandEachOtherWhileTheyAreReRead)
{
    ASSERT_TRUE(table->closeSwap(/*save=*/true));
    bool found = false;
    Note::onUnpack = [&](Note const& note, PStream& stream) {
        bool const isFirst = note.gid() == noteId(1);
        found = static_cast<bool>(tableBehind(stream).find(noteId(isFirst ? 3 : 1)).demand());
    };
    EXPECT_TRUE(table->reOpen());
    EXPECT_TRUE(found);
    EXPECT_EQ(textsOf(*table), "abc");
}

TEST_F(TagTable, OpensEmptyWhenThereIsNothingToRead)
{
    EXPECT_FALSE(open() || failed);
    support::writeFile(path, "");
    EXPECT_FALSE(open() || failed);
    support::writeFile(path, stored(1, "a"));
    EXPECT_FALSE(open(TagMarkerTable::kStartEmpty) || failed);
    support::writeFile(folder + Cookie().asWString() + L".ed5", stored(1, "a"));
    EXPECT_FALSE(TagMarkerTable::openSwap(table, folder, Cookie(), failed, kRead, {}) || failed);
    EXPECT_EQ(table->size(), 0u);
}

TEST_F(TagTable, SkipsUnregisteredObjectsAndOnlyReOpenReadsPastUntaggedOnes)
{
    // openSwap passes over the plain Taggable but stops at the TagBase and still succeeds, so it
    // misses c; reOpen gets past both.
    support::writeFile(path, stored(1, "a") + stored(Taggable()) + stored(2, "b") + stored(TagBase()) + stored(3, "c"));
    EXPECT_TRUE(open());
    EXPECT_EQ(textsOf(*table), "ab");
    EXPECT_TRUE(table->reOpen());
    EXPECT_EQ(textsOf(*table), "abc");
}

TEST_F(TagTable, AFileThatCannotBeReadIsNotAMissingOne)
{
    support::writeFile(path, stored(1, "a"));
    support::FailingFiles files;
    for (FileOperation const operation : {FileOperation::open, FileOperation::read}) {
        files.failAll(operation);
        EXPECT_EQ(storedTexts(), "failed");
        EXPECT_FALSE(table->reOpen());
        EXPECT_EQ(textsOf(*table), "abc");
    }
}

TEST_F(TagTable, NoSaveReplacesAFileThatCouldNotBeRead)
{
    support::FailingFiles files;
    std::string const whole = stored(1, "x") + stored(2, "y");
    auto const failOpen = [&] { files.failAll(FileOperation::open); };
    auto const failRead = [&] { files.failAll(FileOperation::read); };
    auto const failUnpack = [] { Note::onUnpack = forNote(2, failStream); };
    for (auto const& fault : std::vector<std::function<void()>>{failOpen, failRead, failUnpack}) {
        for (bool const reOpening : {false, true}) {
            support::writeFile(path, whole);
            table = tableOf("abc");
            fault();
            EXPECT_FALSE(reOpening ? table->reOpen() : open());
            files.failNone();
            Note::onUnpack = nullptr;

            // The failed read bars only the table's own file. A copy elsewhere is allowed, while
            // another spelling of the same path is refused too.
            EXPECT_TRUE(table->flush(folder + L"copy"));
            EXPECT_FALSE(table->flush({}));
            EXPECT_FALSE(table->flush(folder + L"./" + cookie.asWString() + L".ed5"));
            EXPECT_FALSE(table->closeSwap(/*save=*/true));
            EXPECT_EQ(support::readFile(path), whole);

            // A sound reOpen lifts the bar. It takes in x and y and drops an old number 3, which
            // the file lacks, so z can enter under that number.
            EXPECT_TRUE(table->reOpen());
            table->intern(makeNote(3, "z"));
            EXPECT_TRUE(table->closeSwap(/*save=*/true));
            EXPECT_EQ(storedTexts(), "xyz");
        }
    }
}

TEST_F(TagTable, NoSaveReplacesAFileWhoseFolderWasOutOfReach)
{
    WispenString<wchar_t> const drive = folder + L"drive/";
    WispenString<wchar_t> const file = drive + cookie.asWString() + L".ed5";
    // A missing folder counts as nothing to read, so failed is cleared, and yet the later flush
    // must notice a file that this table has not read.
    EXPECT_FALSE(TagMarkerTable::openSwap(table, drive, cookie, failed, kRead, {}) || failed);
    ASSERT_TRUE(OS().files().createDirectory(drive));
    support::writeFile(file, stored(1, "x"));
    EXPECT_FALSE(table->flush({}));
    EXPECT_EQ(support::readFile(file), stored(1, "x"));
}

TEST_F(TagTable, SavesOverItsOwnDamagedFileAndWhereAnUnreadOneWasRemoved)
{
    support::writeFile(path, "$");
    EXPECT_FALSE(table->reOpen());
    deleteFile(path);
    EXPECT_TRUE(table->flush({}) && table->flush({}));

    // The first turn follows a write by this table, the second a read. Either makes the file its
    // own, so a failed reOpen does not stop the flush from replacing it.
    for (bool const lastRead : {false, true}) {
        if (lastRead) {
            ASSERT_TRUE(open());
        }
        support::writeFile(path, "$");
        EXPECT_FALSE(table->reOpen());
        EXPECT_TRUE(table->flush({}));
        EXPECT_EQ(storedTexts(), "abc");
    }
}

TEST_F(TagTable, LogsWhyOpeningFailed)
{
    ASSERT_TRUE(table->flush({}));
    std::string const streamError = "TagMarkerTable::openSwap stream error:";
    for (auto const& [fault, line] : {
             std::pair{&failStream, streamError + "Bad note.\n"},
             {&throwLogicError,
              streamError + "TagMarkerTable::openSwap, invalid taggable candidate (bad) at line 7, file Note.cpp\n"},
             {&throwForeignError,
              std::string("TagMarkerTable::openSwap failed to open file:") + toUTF8(path).c_str() + "\n"},
         }) {
        Note::onUnpack = forNote(2, fault);
        log.take();
        EXPECT_EQ(storedTexts(), "failed");
        EXPECT_EQ(log.take(), line);
    }
}

TEST_F(TagTable, EveryTruncationOpensOrFailsCleanly)
{
    std::string const whole = stored(1, "x") + stored(2, "y") + stored(3, "z");
    for (std::size_t kept = 1; kept <= whole.size(); ++kept) {
        SCOPED_TRACE(kept);
        support::writeFile(path, whole.substr(0, kept));
        // With kept one byte over noteSize, complete is 1 and sound is false: open fails, while
        // reOpen keeps what it read and leaves the rest, giving "xbc". With exactly noteSize both
        // succeed and only "x" remains.
        std::size_t const complete = kept / noteSize;
        bool const sound = kept % noteSize == 0;
        std::string const read = std::string("xyz").substr(0, complete);
        EXPECT_EQ(storedTexts(), sound ? read : "failed");

        table = tableOf("abc");
        EXPECT_EQ(table->reOpen(), sound);
        EXPECT_EQ(textsOf(*table), sound ? read : read + std::string("abc").substr(complete));
    }
}

TEST_F(TagTable, EveryDamagedByteOpensOrFailsCleanly)
{
    std::string const whole = stored(1, "x") + stored(2, "y");
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (char const value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            if (whole[at] == value)
                continue;
            SCOPED_TRACE(testing::Message() << at << " " << int(value));
            std::string damaged = whole;
            damaged[at] = value;
            support::writeFile(path, damaged);

            bool const read = open();
            EXPECT_NE(read, failed);
            EXPECT_LE(table->size(), read ? 2u : 0u);

            table = tableOf("abc");
            // A failed reOpen loses none of the three markers but may add one, when the damage
            // lies in a note's number.
            if (!table->reOpen()) {
                EXPECT_GE(table->size(), 3u);
            }
            EXPECT_EQ(table->swapFile(), nullptr);
        }
    }
}

TEST_F(TagTable, ReOpenRestoresTheStoredStateInPlace)
{
    support::writeFile(path, stored(4, "w") + stored(1, "x") + stored(2, "y"));
    Qv::Ptr<Taggable> const live = (*table)[0]->instance();
    Qv::Ptr<TagMarker> const emptied = (*table)[1];
    emptied->drop();
    // Numbers 1 and 2 keep their markers and places, and 1 even its live object. 3 is not in the
    // file and goes, and 4 enters at the end, so the file order w, x, y becomes "xyw".
    EXPECT_TRUE(table->reOpen());
    EXPECT_EQ(textsOf(*table), "xyw");
    EXPECT_EQ((*table)[0]->instance(), live);
    EXPECT_EQ((*table)[1], emptied);
    EXPECT_FALSE(table->find(noteId(3)));
}

TEST_F(TagTable, ReOpenNeitherAssignsNorEntersADamagedObject)
{
    // Number 2 is in the table and 9 is not, which covers both overwriting an object and adding a
    // marker.
    for (unsigned const number : {2, 9}) {
        std::string damaged = stored(number, "y");
        damaged[damaged.rfind('N')] = 'Q';  // The builder still gives an object.
        support::writeFile(path, damaged);
        EXPECT_FALSE(table->reOpen());
    }
    support::writeFile(path, stored(2, "y"));
    Note::onUnpack = forNote(2, throwForeignError);
    EXPECT_THROW(std::ignore = table->reOpen(), std::runtime_error);
    EXPECT_EQ(table->swapFile(), nullptr);
    EXPECT_EQ(textsOf(*table), "abc");
}

TEST_F(TagTable, ReportsInTheDebugWindow)
{
    Qv::detail::debugWindowShown = true;
    toggleWin32Debug();
    std::string const before = log.console();
    table->debugMode(true);
    EXPECT_TRUE(table->flush({}));
    EXPECT_FALSE(table->flush(L"/missing/x"));
    // The first close drops the objects, so the second has nothing to do and adds no line. The
    // demand then fails and adds the last one.
    EXPECT_TRUE(table->closeSwap(/*save=*/true) && table->closeSwap(/*save=*/true));
    EXPECT_FALSE((*table)[0]->demand());

    WispenString<char> const expected =
        "Flushing " + toUTF8(path) + "\nFailed to open swap file /missing/x in TagMarkerTable::flush()Closing Swap " +
        toUTF8(folder) + " " + cookie.asString(false) + ".ed5\n Object demand failure.\n";
    EXPECT_EQ(log.console(), before + expected.c_str());
}

}  // namespace
