/*
 * Keeps records in a ring linked through the records themselves, with the list holding just the
 * head; the last record is the one before it. Methods mark the calling thread as the list's owner
 * while they run, and nested calls deepen that mark. `apply` registers a walk with the list, and
 * whatever takes records out tells the walks under way before the links change, so a visitor may
 * remove records or start another `apply`. Iterators aren't registered, and cope by stepping back
 * before they remove.
 */
#include "ruv/misc/core/DLList.h"

#include <utility>

// This record must not be linked elsewhere, as its old neighbours would keep pointing to it.
// `previous_` has to be read from `before` ahead of the last line, which overwrites it.
void DLListRec::insert(DLListRec* before) noexcept
{
    next_ = before;
    previous_ = before->previous_;
    previous_->next_ = this;
    before->previous_ = this;
}

void DLListRec::remove() noexcept
{
    previous_->next_ = next_;
    next_->previous_ = previous_;
    reset();
}

// Marks the list as the current thread's for a scope, also when the scope is left by an exception.
class DLList::Ownership {
public:
    explicit Ownership(DLList const& list) : list_(list) { list_.beginOwnership(); }
    ~Ownership() { list_.endOwnership(); }

    Ownership(Ownership const&) = delete;
    Ownership& operator=(Ownership const&) = delete;

private:
    DLList const& list_;
};

/// One `apply` under way. It knows the stretch of the ring that it has passed, and is told of every record that leaves.
class DLList::Walk {
public:
    // Walks form a stack through `enclosing_`, with the innermost at the list's end of it.
    explicit Walk(DLList& list) : list_(list), enclosing_(std::exchange(list.innermostWalk_, this)) {}

    ~Walk()
    {
        // Undoes the rotation, so the list begins where it did before, or at the next passed
        // record if that one left. For a nested walk this gives the outer walk its current record
        // back as head.
        if (firstPassed_)
            list_.head_ = firstPassed_;
        list_.innermostWalk_ = enclosing_;
    }

    Walk(Walk const&) = delete;
    Walk& operator=(Walk const&) = delete;

    /// Rotates the list to the next record to visit. Null at the end.
    DLListRec* advance() noexcept
    {
        for (;;) {
            DLListRec* const rec = lastPassed_ ? lastPassed_->next_ : list_.head_;
            // Either the ring has come full circle, or the list is empty and both are null.
            if (rec == firstPassed_)
                return nullptr;
            lastPassed_ = rec;
            if (!firstPassed_)
                firstPassed_ = rec;
            // Passes over a record that left during this walk or one nested in it and was put
            // back, so it isn't visited again. It still counts as passed, which the end test
            // needs.
            if (rec->leftDuringWalk_ < serial_)
                return list_.head_ = rec;
        }
    }

    /// Call on the innermost walk, before `rec` is unlinked.
    void recordLeaves(DLListRec* rec) noexcept
    {
        // Nested walks have higher serials. If a record leaves during walk 6 inside walk 5, both
        // skip it from then on, and walk 7 visits it again.
        rec->leftDuringWalk_ = serial_;
        for (Walk* walk = this; walk; walk = walk->enclosing_)
            walk->dropFromPassed(rec);
    }

    /// Call on the innermost walk, with the ring that the list lets go of.
    void allRecordsLeave(DLListRec* head) noexcept
    {
        // A ring has no null at its end, so the loop stops at the record whose next is the head.
        for (DLListRec* rec = head; rec; rec = rec->next_ == head ? nullptr : rec->next_)
            rec->leftDuringWalk_ = serial_;
        for (Walk* walk = this; walk; walk = walk->enclosing_)
            walk->firstPassed_ = walk->lastPassed_ = nullptr;
    }

private:
    void dropFromPassed(DLListRec const* rec) noexcept
    {
        // With A, B and C passed, losing A moves the start to B, and losing C moves the end to B,
        // so the walk goes on after C's place. When the sole passed record leaves, the walk goes
        // on from the list's head, which `extract` has already moved.
        if (rec == firstPassed_ && rec == lastPassed_)
            firstPassed_ = lastPassed_ = nullptr;
        else if (rec == firstPassed_)
            firstPassed_ = rec->next_;
        else if (rec == lastPassed_)
            lastPassed_ = rec->previous_;
    }

    // Shared by the lists, because a record keeps its stamp when it moves to another one.
    static inline std::atomic<std::uint64_t> walksStarted_ = 0;

    DLList& list_;
    Walk* const enclosing_;
    std::uint64_t const serial_ = ++walksStarted_;
    DLListRec* firstPassed_ = nullptr;
    DLListRec* lastPassed_ = nullptr;
};

DLList::~DLList()
{
    clear();
}

DLList& DLList::operator=(DLList& other)
{
    // Without this, `clear` would drop the very records that are to be kept.
    if (this == &other)
        return *this;
    Ownership const inside(*this);
    clear();
    owns_ = other.owns_;
    head_ = other.head_;
    // Leaves `other` empty, so that two lists don't hold, and perhaps delete, the same records.
    other.forgetRecords();
    return *this;
}

void DLList::init()
{
    Ownership const inside(*this);
    owns_ = false;
    // Lets the records go without deleting them, even if the list owned them; `clear` is what
    // deletes.
    forgetRecords();
}

DLListRec* DLList::first() const
{
    Ownership const inside(*this);
    return head_;
}

DLListRec* DLList::last() const
{
    Ownership const inside(*this);
    return head_ ? head_->previous_ : nullptr;
}

unsigned DLList::size() const
{
    Ownership const inside(*this);
    unsigned count = 0;
    for (DLListIterator it(*this); it; ++it)
        ++count;
    return count;
}

bool DLList::ownsRecords() const
{
    Ownership const inside(*this);
    return owns_;
}

void DLList::ownsRecords(bool owns)
{
    Ownership const inside(*this);
    owns_ = owns;
}

void DLList::insert(DLListRec* rec)
{
    Ownership const inside(*this);
    // The place before the head is the end of the ring, so moving the head back by one makes the
    // last record the first.
    append(rec);
    head_ = rec;
}

void DLList::append(DLListRec* rec)
{
    Ownership const inside(*this);
    // Makes the record a ring of its own, which is what a list of one needs. It doesn't unlink it
    // from another list: extract it there first.
    rec->reset();
    if (head_)
        rec->insert(head_);
    else
        head_ = rec;
}

void DLList::insertAt(DLListRec* rec, DLListRec* at)
{
    Ownership const inside(*this);
    rec->insert(at);
    if (at == head_)
        head_ = rec;
}

void DLList::extract(DLListRec* rec)
{
    if (!rec)
        return;
    Ownership const inside(*this);
    // The order matters: the head and the walks find their new places through the record's links,
    // which `remove` then resets.
    if (rec == head_)
        head_ = rec->next_ == rec ? nullptr : rec->next_;
    if (innermostWalk_)
        innermostWalk_->recordLeaves(rec);
    rec->remove();
}

void DLList::remove(DLListRec* rec)
{
    Ownership const inside(*this);
    extract(rec);
    if (owns_)
        delete rec;
}

void DLList::clear()
{
    Ownership const inside(*this);
    // `remove` moves the head on each time. Records that aren't owned skip the loop and stay
    // linked to one another.
    while (owns_ && head_)
        remove(head_);
    forgetRecords();
}

void DLList::rotate()
{
    Ownership const inside(*this);
    if (head_)
        head_ = head_->next_;
}

void DLList::apply(void (*visit)(DLListRec*, void*), void* argument)
{
    Ownership const inside(*this);
    Walk walk(*this);
    // During a visit the record is the list's head, so `first()` gives it.
    while (DLListRec* const rec = walk.advance())
        visit(rec, argument);
}

bool DLList::member(DLListRec* rec) const
{
    Ownership const inside(*this);
    DLListIterator it(*this);
    it.find(rec);
    return static_cast<bool>(it);
}

void DLList::beginOwnership() const noexcept
{
    Qv::ThreadId const self = Qv::currentThreadId();
    Qv::ThreadId none = kNoOwner;
    // Doesn't wait: while another thread owns the list, this counts nothing and the caller goes
    // on. The matching end then finds a different owner and leaves the depth alone.
    if (owner_.load(std::memory_order_relaxed) == self || owner_.compare_exchange_strong(none, self))
        ++ownerDepth_;
}

void DLList::endOwnership() const noexcept
{
    // The release lets the next thread that takes the list see what this one wrote, the depth of 0
    // included.
    if (owner_.load(std::memory_order_relaxed) == Qv::currentThreadId() && --ownerDepth_ == 0)
        owner_.store(kNoOwner, std::memory_order_release);
}

void DLList::forgetRecords() noexcept
{
    if (innermostWalk_)
        innermostWalk_->allRecordsLeave(head_);
    head_ = nullptr;
}

DLListIterator::DLListIterator(DLList const& list) : list_(const_cast<DLList*>(&list)), current_(list.first()) {}

DLListIterator& DLListIterator::operator++()
{
    if (!current_) {
        // Null is the place between the last record and the first, so stepping on from it starts
        // again.
        current_ = list_->first();
    } else {
        DLListRec* const rec = current_->next();
        // The second test is for a record extracted while the iterator stood on it: it is its own
        // neighbour, and would otherwise come up for ever.
        current_ = rec == list_->first() || rec->next() == rec ? nullptr : rec;
    }
    return *this;
}

DLListIterator& DLListIterator::operator--()
{
    if (!current_) {
        current_ = list_->last();
    } else {
        DLListRec* const rec = current_->previous();
        current_ = rec == list_->last() || rec->previous() == rec ? nullptr : rec;
    }
    return *this;
}

void DLListIterator::remove()
{
    // Steps back while the links still hold. In 1 2 3, removing 2 leaves the iterator on 1, and
    // `++` gives 3; removing 1 leaves it on null, and `++` gives 2.
    list_->remove(stepBack());
}

void DLListIterator::extract()
{
    list_->extract(stepBack());
}

void DLListIterator::insert(DLListRec* rec)
{
    if (current_)
        list_->insertAt(rec, current_);
    else
        list_->insert(rec);
    // Stands on the new record, so `++` gives the one that it was put before.
    current_ = rec;
}

void DLListIterator::find(DLListRec const* rec)
{
    // The search begins with the current record, so step on before looking for a further match. A
    // null `rec` runs to the end.
    while (current_ && !(rec && current_->operator==(*rec)))
        ++*this;
}

/// Gives the record that it stood on. Stays on null.
DLListRec* DLListIterator::stepBack()
{
    DLListRec* const left = current_;
    if (left)
        --*this;
    return left;
}
