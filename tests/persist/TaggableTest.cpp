/*
 * Checks how a tagged object keeps or changes its identity when it is stored, read, assigned and
 * cloned, and how references reach it through the markers of a table. The first tests work on lone
 * objects and compare them with exact stream bytes. The later ones share a fixture with a table of
 * two notes, "a" and "b", which they drop, save and load again. The order of those steps matters:
 * a note displaced before the table is flushed is gone, while one that was flushed counts as
 * swapped and can be loaded.
 */
#include "ruv/misc/persist/Taggable.h"

#include "ruv/misc/tasks/Lock.h"
#include "tests/persist/TaggedNote.h"
#include "tests/support/Blocking.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#include <memory>

REGISTER_STREAMABLE(Note);

namespace {

using support::bytes;

TEST(Taggable, StoresItsIdentityInLayerT)
{
    // Each layer gives two sizes: its own, then one that runs on to the end of the object. For 'T'
    // the own size is 0x13 = 19: one byte, 17 digits and a null. The other is 0x21 = 33, as the
    // 'N' layer adds 14. The header's 0x31 = 49 also counts the path 'T.N' with its null and the
    // 12 bytes before T's data.
    EXPECT_EQ(support::packedBy([](PStream& stream) { stream << *makeNote(3, "x"); }),
              bytes("'$' 00 02 00 04000000 31000000 'T.N' 00"
                    "'T' 00 02 00 13000000 21000000 02 '00000001000000023' 00"
                    "'N' 00 01 00 02000000 02000000 'x' 00"));
}

TEST(Taggable, ReadsRevisionsOneAndTwoOnly)
{
    // Only the first revision carries a type id after the identity, so its size is 0x17 = 23, four
    // more than the 19 of the second, which reads as "Taggable".
    struct Case {
        char const* layer;
        char const* typeId;
        char const* errorText;
    };
    for (Case const& expected : {
             Case{"01 00 17000000 17000000 02 '00000001000000023' 00 'Old' 00", "Old", ""},
             Case{"02 00 13000000 13000000 02 '00000001000000023' 00", "Taggable", ""},
             Case{"02 01 13000000 13000000 02 '00000001000000023' 00", "Set", " Unknown Taggable object version! "},
         }) {
        SCOPED_TRACE(expected.layer);
        Taggable object;
        // These values must not survive the read: the slot and the transient flag are reset even
        // when the version is unknown. The type id "Set" stays only in that last case.
        object.tagTypeId("Set");
        object.setSlot(4);
        object.setTransient(true);
        auto stream =
            support::streamOver(bytes("'$' 00 02 00 02000000 21000000 'T' 00 'T' 00") + bytes(expected.layer));
        stream >> object;
        EXPECT_STREQ(stream.errorText.c_str(), expected.errorText);
        EXPECT_EQ(object.tagTypeId(), expected.typeId);
        EXPECT_EQ(object.gid(), noteId(3));
        EXPECT_EQ(object.slot(), Taggable::kNoSlot);
        EXPECT_FALSE(object.isTransient());
    }
}

TEST(Taggable, AssignTakesTheIdentityAndCloneMakesANewOne)
{
    // Without a slot an object isn't the same instance even as itself. Once assign() has copied
    // both identity and slot the two match, until the copy's slot changes from 5 to 6.
    Taggable source;
    EXPECT_FALSE(source.isSameInstance(source));
    source.setSlot(5);
    source.setModified(true);
    source.tagTypeId("Set");

    Taggable copy;
    copy.assign(&source);
    EXPECT_TRUE(copy.isSameInstance(source));
    EXPECT_TRUE(copy.modified());
    copy.setSlot(6);
    EXPECT_FALSE(copy.isSameInstance(source));

    // The clone reports the builder type `clone` although `ordinary` was asked for.
    auto const clone = Qv::dynamicCast<Taggable>(source.clone(Streamable::BuilderType::ordinary));
    EXPECT_NE(clone->gid(), source.gid());
    EXPECT_EQ(clone->slot(), Taggable::kNoSlot);
    EXPECT_FALSE(clone->modified());
    EXPECT_EQ(clone->tagTypeId(), "Taggable");
    EXPECT_EQ(clone->STRM_ctorBuilderType(), Streamable::BuilderType::clone);
}

TEST(Taggable, MakesATypeIdSafe)
{
    // Outer blanks go, a dot becomes an apostrophe and a backslash becomes a slash.
    EXPECT_EQ(getTagTIDSafeName("  a.b\\c  "), "a'b/c");
    EXPECT_EQ(getTagTIDSafeName("   "), "");
}

// `table` must be declared before `first`, which is looked up in it. Both go before the NoteStore
// base, so the hooks and `events` are still there while the table is destroyed.
struct TagReference : testing::Test, NoteStore {
    Qv::Ptr<TagMarkerTable> const table = tableOf("ab");
    TagBase first = table->find(noteId(1));
};

TEST_F(TagReference, IsHarmlessWhenEmpty)
{
    TagBase none;
    EXPECT_EQ(none.asString(), "VOID");
    EXPECT_EQ(none.objectAsString(), "void");
    EXPECT_EQ(none.gid(), IdStamp::null());
    EXPECT_FALSE(none.swapped() || none.destroy() || none.flush() || none.displace() || none.destroyChildren(*table));
    EXPECT_FALSE(none.instance() || none.demand() || none.cloneObject());
}

TEST_F(TagReference, IsSharedByAssignmentButNeitherClonedNorStored)
{
    TagBase other;
    other.assign(&first);
    EXPECT_EQ(other.asString(), "00000001000000021");
    EXPECT_FALSE(Qv::dynamicCast<TagBase>(first.clone(Streamable::BuilderType::clone))->marker());

    std::string const stored = support::packedBy([&](PStream& stream) { stream << first; });
    // The layer has a size of zero: a stored reference says nothing of its marker, so the one read
    // back is empty.
    EXPECT_EQ(stored, bytes("'$' 00 02 00 02000000 0E000000 'P' 00 'P' 00 01 00 00000000 00000000"));
    auto stream = support::streamOver(stored);
    auto const read = Qv::dynamicCast<TagBase>(StreamObjectManager::theSOManager()->readObject(stream));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->marker());
}

TEST_F(TagReference, CopiesAndDescribesItsObject)
{
    std::vector<Qv::Ptr<Taggable>> clones;
    first.cloneWithChildren(clones, *table);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->asString(), "a");
    EXPECT_NE(first.cloneObject()->gid(), first.gid());

    ASSERT_TRUE(table->flush({}));
    first.instance()->tagTypeId("Memo");
    GrowString text;
    // "Memo" is the id just set on the instance, and "a" is the note's own text.
    first.marker()->objectInfo(/*demandFirst=*/true).printOn(text);
    EXPECT_STREQ(text.c_str(), "Memo Taggable.Note,a:2.0");
}

TEST_F(TagReference, CannotGetADisplacedObjectBackBetweenOperations)
{
    recordEvents();
    EXPECT_EQ(first.marker()->tagTypeId(), "Taggable.Note");
    EXPECT_TRUE(first.displace());
    EXPECT_EQ(first.marker()->tagTypeId(), "");
    EXPECT_FALSE(first.swapped());

    ASSERT_TRUE(table->flush({}));
    // Only "b" was still in memory for the flush, so one object loads. displaceAll() nevertheless
    // counts both markers, and the events show that just "b" was notified then.
    EXPECT_EQ(table->loadAll(), 1u);
    EXPECT_EQ(table->displaceAll(), 2u);
    TagBase second = table->find(noteId(2));
    EXPECT_TRUE(second.swapped());
    EXPECT_EQ(second.objectAsString(), "");
    EXPECT_FALSE(second.destroy());
    EXPECT_EQ(events, "displace:a displace:b ");
}

// The marker's lock is taken and left by hand, and again by its holder, which the analysis doesn't model.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wthread-safety-analysis"
#endif
TEST_F(TagReference, MarkersBorrowReentrantLocksFromTheTable)
{
    TagMarker& marker = *first.marker();
    EXPECT_FALSE(marker.unlock());
    // Two locks and one unlock leave the marker held once, which keeps the dropper waiting until
    // the last unlock().
    ASSERT_TRUE(marker.lock() && marker.lock() && marker.unlock());

    std::thread dropper = support::startBlocked([&] { marker.drop(); });
    // This needs a second lock while the first is held. Returned locks are handed out in the order
    // they came back, so 1 precedes 0, and then a new one gets number 2.
    EXPECT_TRUE(table->find(noteId(2)).displace());
    EXPECT_EQ(textsOf(*table), "a-");
    EXPECT_TRUE(marker.unlock());
    dropper.join();
    EXPECT_EQ(textsOf(*table), "--");

    // Two locks were ever needed, and the second came back first.
    for (char const* name : {"TagTableLock1", "TagTableLock0", "TagTableLock2"})
        EXPECT_EQ(std::unique_ptr<Qv::Lock>(table->allocLock())->name(), name);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

TEST_F(TagReference, ATableWithoutALockDropsNothingButStillSaves)
{
    struct NoCriticalSections : support::ForwardingThreads {
        Qv::Ptr<iCriticalSection> createCriticalSection() override { return nullptr; }
    };
    {
        // The block limits the replacement to init(), so the locks that the table makes there get
        // no critical section.
        NoCriticalSections threads;
        table->init();
    }
    EXPECT_EQ(table->displaceAll(), 0u);
    EXPECT_TRUE(table->closeSwap(/*save=*/true));
    EXPECT_EQ(table->loadAll(), 2u);
    EXPECT_EQ(storedTexts(), "ab");
}

}  // namespace
