/*
 * Checks how a TagBag opens, saves and shares one table of tagged notes, kept in a file chosen by
 * folder and cookie. Cases write a file through a separate table, open the bag on it, change the
 * bag, then read the file back with storedTexts, so memory and disk are judged apart. Notes go by
 * number: openWith("abc") gives a, b and c the numbers 1, 2 and 3. An open reads, starts empty or
 * fails, and a failed first read blocks later saves.
 */
#include "ruv/misc/persist/TagBag.h"

#include "tests/persist/TaggedNote.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <thread>

namespace {

struct TagBagTest : testing::Test, NoteStore {
    TagBag::eOpenResult open(iFile::eOpenBehaviour behaviour = kRead)
    {
        return bag.open(cookie, folder, behaviour, {});
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then goes on.
    void openWith(std::string const& letters)
    {
        ASSERT_TRUE(tableOf(letters)->flush({}));
        ASSERT_EQ(open(), TagBag::wasRead);
    }

    TagBag bag;
};

TEST_F(TagBagTest, DoesNothingWhileClosed)
{
    // The bag's reOpen answers true for failure, unlike the table's own: true here with nothing
    // open and after a bad read, false after a sound one.
    EXPECT_TRUE(bag.reOpen());
    EXPECT_TRUE(bag.close(/*save=*/true));
    bag.setID(cookie);
    EXPECT_FALSE(bag.getID().valid());
    EXPECT_FALSE(bag.storeObject(makeNote(1, "a")) || bag.flush({}) || bag.destroyObject(noteId(1)));
    EXPECT_FALSE(bag[0] || bag.openObject(noteId(1)) || bag.extractObject(noteId(1)));
    EXPECT_EQ(bag.getNumObjects(), 0u);
}

TEST_F(TagBagTest, StoresFindsAndExtracts)
{
    EXPECT_EQ(open(), TagBag::startedEmpty);
    // The second note with number 1 is accepted yet changes nothing: the lookup still gives "a"
    // and index 1 stays empty.
    EXPECT_TRUE(bag.storeObject(makeNote(1, "a")) && bag.storeObject(makeNote(1, "twin")));
    EXPECT_FALSE(bag.storeObject(nullptr));
    EXPECT_EQ(bag.openObject(noteId(1)).objectAsString(), "a");
    EXPECT_FALSE(bag[1]);

    auto const nameless = makeNote(2, "b");
    nameless->setGid(IdStamp::null());
    EXPECT_TRUE(bag.storeObject(nameless));
    EXPECT_FALSE(bag.openObject(IdStamp::null()));

    TagBase displaced = bag[1];
    displaced.displace();
    EXPECT_FALSE(bag.extractObject(displaced));
    EXPECT_EQ(bag.extractObject(noteId(1))->asString(), "a");
    EXPECT_EQ(bag.getNumObjects(), 1u);

    // Extraction acts on the table the marker belongs to, not on the bag's: "xy" becomes "y"
    // although the call went through the bag.
    auto const other = tableOf("xy");
    TagBase foreign = other->find(noteId(1));
    EXPECT_TRUE(bag.extractObject(foreign));
    EXPECT_EQ(textsOf(*other), "y");
}

TEST_F(TagBagTest, DestroysChildrenFirstAndWithoutTheBagLock)
{
    openWith("abc");
    Qv::dynamicCast<Note>(bag[0]->instance())->child = noteId(3);
    recordEvents();
    EXPECT_TRUE(bag.destroyObject(noteId(1)));
    EXPECT_EQ(events, "preDestroy:c destroy:c preDestroy:a destroy:a ");
    EXPECT_FALSE(bag.destroyObject(noteId(1)));
    EXPECT_EQ(storedTexts(), "abc");

    // The hook stores into the bag in the middle of a destroy, so the destroy must not hold the
    // bag's lock while it notifies. Notes 1 and 3 went earlier and 2 goes now, which leaves only d
    // to save.
    Note::onNotify = [&](Note const&, std::string const&) { bag.storeObject(makeNote(4, "d")); };
    EXPECT_TRUE(bag.destroyObject(noteId(2)));
    Note::onNotify = nullptr;
    EXPECT_TRUE(bag.close(/*save=*/true));
    EXPECT_EQ(storedTexts(), "d");
}

TEST_F(TagBagTest, ASecondOpenReReadsTheSameTableUnderTheSameName)
{
    openWith("a");
    Qv::Ptr<TagMarker> const marker = bag[0];
    // This note is in memory only, so the re-read drops it and the later flush writes "ac" without
    // it.
    bag.storeObject(makeNote(2, "unsaved"));
    EXPECT_EQ(open(), TagBag::wasRead);
    EXPECT_EQ(bag[0], marker);
    EXPECT_FALSE(bag.reOpen());
    bag.storeObject(makeNote(3, "c"));
    EXPECT_TRUE(bag.flush({}));
    EXPECT_EQ(storedTexts(), "ac");

    support::writeFile(path, "$");
    EXPECT_EQ(open(), TagBag::readFailed);
    EXPECT_TRUE(bag.reOpen());
    EXPECT_EQ(bag.getNumObjects(), 2u);
    EXPECT_EQ(open(TagMarkerTable::kStartEmpty), TagBag::startedEmpty);
    EXPECT_EQ(bag.getNumObjects(), 0u);
    bag.close(/*save=*/false);
    EXPECT_EQ(open(), TagBag::readFailed);
}

TEST_F(TagBagTest, ReplacesAnUnreadableFileOnlyWhenToldToStartEmpty)
{
    ASSERT_TRUE(tableOf("x")->flush({}));
    {
        NoSleep threads;
        support::FailingFiles files;
        files.failAll(support::FileOperation::open);
        EXPECT_EQ(open(), TagBag::readFailed);
    }
    support::writeFile(path, "$");
    EXPECT_EQ(open(), TagBag::readFailed);
    bag.storeObject(makeNote(1, "a"));
    // After the failed read the bag still takes notes but refuses to write over the file, and the
    // refused close keeps the note for the extract below.
    EXPECT_FALSE(bag.flush({}) || bag.close(/*save=*/true));
    EXPECT_EQ(support::readFile(path), "$");

    Qv::Ptr<Taggable> const kept = bag.extractObject(noteId(1));
    EXPECT_EQ(open(TagMarkerTable::kStartEmpty), TagBag::startedEmpty);
    EXPECT_TRUE(bag.storeObject(kept) && bag.close(/*save=*/true));
    EXPECT_EQ(storedTexts(), "a");
}

TEST_F(TagBagTest, AnotherCookieClosesWithoutSavingAndSetIDRedirectsSaves)
{
    openWith("a");
    bag.storeObject(makeNote(2, "b"));
    EXPECT_EQ(bag.open(video_black, folder, kRead, {}), TagBag::startedEmpty);
    EXPECT_EQ(bag.getID(), video_black);
    EXPECT_EQ(storedTexts(), "a");

    bag.storeObject(makeNote(3, "c"));
    // Only the target of later saves changes here. No file is read, so the table opened as
    // video_black replaces "a" with "c".
    bag.setID(cookie);
    EXPECT_TRUE(bag.flush({}));
    EXPECT_EQ(storedTexts(), "c");
}

TEST_F(TagBagTest, RefusesToSaveUnderTheInvalidCookieAndKeepsItsObjects)
{
    EXPECT_EQ(bag.open(Cookie(), folder, kRead, {}), TagBag::startedEmpty);
    bag.storeObject(makeNote(1, "a"));
    EXPECT_FALSE(bag.close(/*save=*/true));
    EXPECT_EQ(bag.getNumObjects(), 1u);
    EXPECT_EQ(bag.openObject(noteId(1)).objectAsString(), "a");
    EXPECT_TRUE(std::filesystem::is_empty(support::scratchFolder())) << "no file that an open could read back";

    bag.setID(cookie);
    EXPECT_TRUE(bag.close(/*save=*/true));
    EXPECT_EQ(storedTexts(), "a");
}

TEST_F(TagBagTest, KeepsItsTableWhenASaveFails)
{
    openWith("a");
    bag.storeObject(makeNote(2, "b"));
    support::FailingFiles files;
    // The move is the step that replaces the old file, so failing it leaves "a" on disk and both
    // notes in memory for the second close.
    files.failAll(support::FileOperation::move);
    EXPECT_FALSE(bag.flush({}));
    EXPECT_FALSE(bag.close(/*save=*/true));
    EXPECT_EQ(storedTexts(), "a");

    files.failNone();
    EXPECT_TRUE(bag.close(/*save=*/true));
    EXPECT_EQ(bag.getNumObjects(), 0u);
    EXPECT_EQ(storedTexts(), "ab");
}

TEST_F(TagBagTest, IsSharedByThreads)
{
    constexpr unsigned kThreads = 4;
    constexpr unsigned kRounds = 25;
    auto const work = [&](unsigned firstNumber) {
        // Each thread uses 100 numbers and starts 1000 after the one before, so no two threads
        // share a note: the second takes 1000 to 1099.
        for (unsigned number = firstNumber; number < firstNumber + 4 * kRounds; number += 4) {
            for (unsigned i = 0; i < 4; ++i)
                EXPECT_TRUE(bag.storeObject(makeNote(number + i, i == 0 ? "k" : "gone")));
            EXPECT_TRUE(bag.flush({}));
            EXPECT_TRUE(bag.destroyObject(noteId(number + 1)));
            EXPECT_TRUE(bag.extractObject(noteId(number + 2)));
            TagBase displaced = bag.openObject(noteId(number + 3));
            EXPECT_TRUE(displaced.displace());
            EXPECT_FALSE(displaced.demand());
            std::ignore = TagBase(bag[bag.getNumObjects() - 1]).swapped();
        }
    };

    open();
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < kThreads; ++i)
        threads.emplace_back(work, 1000 * i);
    for (std::thread& thread : threads)
        thread.join();

    // Of four notes a round, one is destroyed and one extracted, leaving 2 * 4 * 25 = 200 markers.
    // The displaced ones count but hold no object, so the file gets just 100 times "k".
    EXPECT_EQ(bag.getNumObjects(), 2 * kThreads * kRounds);
    EXPECT_TRUE(bag.close(/*save=*/true));
    EXPECT_EQ(storedTexts(), std::string(kThreads * kRounds, 'k'));
}

}  // namespace
