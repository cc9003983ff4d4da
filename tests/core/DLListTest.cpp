/*
 * Exercises the linked list, its iterator and the queue, above all what happens when records are
 * removed, moved or handed over while the list is being walked. Letters builds an owning list from
 * a string and turns its contents back into one, so that expected orders can be written as text.
 * Its walk passes a callable through the list's plain function pointer and collects the names
 * visited. Letter counts live instances, which shows whether ownership was kept.
 */
#include "ruv/misc/core/DLList.h"

#include "ruv/misc/core/Fifo.h"
#include "tests/support/Test.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

struct Letter : FifoElement {
    explicit Letter(char letter) : name(letter) { ++alive; }
    ~Letter() override { --alive; }

    static inline int alive = 0;
    char name;
};

char nameOf(DLListRec const* rec)
{
    // Null becomes a dash, so a string can also show where an iterator stood off the list.
    return rec ? static_cast<Letter const*>(rec)->name : '-';
}

/// An owning list of one record for each letter.
struct Letters : DLList {
    explicit Letters(std::string_view names)
    {
        ownsRecords(true);
        for (char name : names)
            append(new Letter(name));
    }

    DLListRec* find(char name) const
    {
        DLListIterator it(*this);
        while (it && nameOf(it.get()) != name)
            ++it;
        // Null if no record has the name, as the iterator has then run off the end.
        return it.get();
    }

    std::string names() const
    {
        std::string all;
        for (DLListIterator it(*this); it; ++it)
            all += nameOf(it.get());
        return all;
    }

    /// Gives the names that were visited.
    std::string walk(std::function<void(DLListRec*)> const& action)
    {
        std::string visited;
        // The name is noted before the action runs, because the action may delete the record.
        auto visit = [&](DLListRec* rec) {
            visited += nameOf(rec);
            action(rec);
        };
        // The lambda captures nothing, so it converts to a function pointer; the callable travels
        // as the untyped argument and outlives the call.
        apply([](DLListRec* rec, void* call) { (*static_cast<decltype(visit)*>(call))(rec); }, &visit);
        return visited;
    }
};

TEST(DLList, KeepsOrderAndMovesItsRecordsOnAssignment)
{
    Letters list("BD");
    // Insertion goes to the front, giving ABD; C goes before the last record, giving ABCD;
    // rotating moves A to the back.
    list.insert(new Letter('A'));
    list.insertAt(new Letter('C'), list.last());
    list.rotate();
    EXPECT_EQ(list.names(), "BCDA");

    Letters other("X");
    DLList& target = other;
    target = list;
    // This assigns the list to itself, as target refers to other. The four records must survive
    // it, while X was deleted by the assignment before.
    target = other;
    EXPECT_EQ(other.names(), "BCDA");
    EXPECT_EQ(other.size(), 4u);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(Letter::alive, 4);
}

TEST(DLList, AWalkVisitsEachRemainingRecordOnceWhicheverIsRemovedWhen)
{
    std::string const all = "ABCD";
    for (char const moment : all) {
        for (char const victim : all) {
            for (bool const nested : {false, true}) {
                SCOPED_TRACE(testing::Message() << victim << " removed at " << moment << ", nested: " << nested);
                std::string remaining = all;
                std::erase(remaining, victim);

                Letters list(all);
                // On the later visits of a nested walk the victim is gone, so find gives null and
                // remove has to accept that.
                auto const removeVictim = [&](DLListRec*) { list.remove(list.find(victim)); };
                std::string const visited = list.walk([&](DLListRec* rec) {
                    // The inner walk starts where the outer one stands. With moment B, a victim B
                    // has its visit before it goes, making 4; a victim A is removed at that first
                    // visit, before its own turn, making 3.
                    if (nameOf(rec) == moment && nested)
                        EXPECT_EQ(list.walk(removeVictim).size(), victim == moment ? 4u : 3u);
                    else if (nameOf(rec) == moment)
                        removeVictim(rec);
                });
                // A victim after the moment is never reached: D removed at B gives ABC, but A
                // removed at B was already visited, giving ABCD.
                EXPECT_EQ(visited, victim > moment ? remaining : all);
                EXPECT_EQ(list.names(), remaining);
            }
        }
    }
}

TEST(DLList, AWalkEndsWhenItsRecordsAreMovedOrCleared)
{
    Letters list("ABC");
    // Each record goes back behind the others, so a walk that simply ran until the end of the list
    // would not finish.
    auto const moveToBack = [&](DLListRec* rec) {
        list.extract(rec);
        list.append(rec);
    };
    EXPECT_EQ(list.walk(moveToBack), "ABC");
    EXPECT_EQ(list.walk([&](DLListRec*) { list.clear(); }), "A");
}

TEST(DLList, AWalkSkipsRecordsThatComeBackAfterTheListForgotThem)
{
    Letters list("ABC");
    std::vector<DLListRec*> const records = {list.find('A'), list.find('B'), list.find('C')};
    // Without ownership clear only forgets the records, so the saved pointers stay valid for
    // appending.
    list.ownsRecords(false);
    auto const forgetAndTakeBack = [&](DLListRec*) {
        list.clear();
        for (DLListRec* rec : records)
            list.append(rec);
    };
    EXPECT_EQ(list.walk(forgetAndTakeBack), "A");
    EXPECT_EQ(list.names(), "ABC");

    Letters other("");
    auto const handOverAndBack = [&](DLListRec*) {
        other = list;
        list = other;
    };
    EXPECT_EQ(list.walk(handOverAndBack), "A");
    EXPECT_EQ(list.names(), "ABC");
    // Ownership returns so that the list deletes its letters; the next test expects a live count
    // of 0.
    list.ownsRecords(true);
}

TEST(DLList, AnExceptionEndsTheWalkAndTurnsTheListBack)
{
    Letters list("ABC");
    auto const throwAtB = [](DLListRec* rec) {
        if (nameOf(rec) == 'B')
            throw 1;
    };
    EXPECT_THROW(list.walk(throwAtB), int);
    // The exception must also release the ownership that the walk took, and leave A in front for
    // the next walk.
    EXPECT_EQ(list.ownerThread(), DLList::kNoOwner);
    EXPECT_EQ(list.walk([&](DLListRec* rec) { list.remove(rec); }), "ABC");
    EXPECT_EQ(Letter::alive, 0);
}

TEST(DLList, TracesOnlyTheFirstThreadInside)
{
    DLList list;
    list.beginOwnership();
    list.beginOwnership();
    // Joining at once keeps the order fixed: the second thread enters and leaves while the first
    // is inside, and changes neither the owner nor its count of two.
    std::thread([&] {
        list.beginOwnership();
        list.endOwnership();
    }).join();
    list.endOwnership();
    EXPECT_EQ(list.ownerThread(), Qv::currentThreadId());
    list.endOwnership();
    EXPECT_EQ(list.ownerThread(), DLList::kNoOwner);
}

TEST(DLListIterator, StepsBothWaysAndEditsWhereItStands)
{
    Letters list("ABC");
    DLListIterator it(list);
    std::string backwards;
    for (int i = 0; i < 5; ++i)
        backwards += nameOf((--it).get());
    // The iterator starts on A, so the first step back leaves the list. Another step from there
    // enters at the other end, on C.
    EXPECT_EQ(backwards, "-CBA-");

    (++it).remove();
    EXPECT_EQ(nameOf((++it).get()), 'B');
    // X goes before C and the iterator then stands on X, so the next step reaches C. Removing C
    // steps back to X, just as removing A above stepped off the list, in front of B.
    it.find(list.last());
    it.insert(new Letter('X'));
    (++it).remove();
    EXPECT_EQ(nameOf(it.get()), 'X');
    EXPECT_EQ(list.names(), "BX");
}

TEST(Fifo, PopsInOrderAndDeletesWhatIsLeftOnlyWhenOwning)
{
    Letter first('A');
    {
        Fifo borrowing;
        borrowing.push(&first);
    }
    {
        Fifo owning;
        owning.ownsElements(true);
        EXPECT_EQ(owning.pop(), nullptr);
        owning.push(&first);
        owning.push(new Letter('B'));
        // The letter lives on the stack, so it must be popped before the owning queue ends and
        // deletes what it still holds. Only B is left for that.
        EXPECT_EQ(owning.pop(), &first);
    }
    EXPECT_EQ(Letter::alive, 1);
}

}  // namespace
