#include "ruv/misc/core/Array.h"

#include "ruv/misc/core/GrowString.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t kLeastCapacity = 10;

int compareRecords(void const* a, void const* b)
{
    return (*static_cast<ArrayRec const* const*>(a))->compare(**static_cast<ArrayRec const* const*>(b));
}

}  // namespace

void ArrayRec::printOn(GrowString& out) const
{
    out.hexMode = true;
    out << static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this));
}

Array::Array(Array const& other) : compareOverride_(other.compareOverride_)
{
    *this = other;
}

Array::~Array()
{
    clear();
}

Array& Array::operator=(Array const& other)
{
    if (this == &other)
        return *this;

    clear();
    sizeFor(other.size());
    items_.assign(other.begin(), other.end());
    owns_ = other.owns_;
    sorted_ = other.sorted_;
    for (ArrayRec* rec : items_)
        retain(rec);
    return *this;
}

void Array::init()
{
    owns_ = false;
    sorted_ = false;
    compareOverride_ = nullptr;
    clear();
}

void Array::printOn(GrowString& out) const
{
    out << "(";
    for (unsigned i = 0; i < size(); ++i) {
        if (i != 0)
            out << " ";
        items_[i]->printOn(out);
    }
    out << ")";
}

void Array::sizeFor(unsigned count)
{
    if (count == 0)
        clear();
    else if (count > items_.capacity())
        items_.reserve(std::max({2 * items_.capacity(), std::size_t{count}, kLeastCapacity}));
}

void Array::insertDatum(ArrayRec* rec, unsigned index)
{
    if (index >= size()) {
        appendDatum(rec);
    } else if (rec) {
        sizeFor(size() + 1);
        items_.insert(items_.begin() + index, rec);
        retain(rec);
    }
}

void Array::appendDatum(ArrayRec* rec)
{
    if (!rec)
        return;
    sizeFor(size() + 1);
    items_.push_back(rec);
    retain(rec);
}

void Array::replaceDatum(unsigned index, ArrayRec* rec)
{
    if (index >= size())
        return;
    sorted_ = false;
    retain(rec);
    release(std::exchange(items_[index], rec));
}

unsigned Array::append(ArrayRec* rec)
{
    if (!rec)
        return npos;
    appendDatum(rec);
    sorted_ = false;
    return size() - 1;
}

unsigned Array::insert(ArrayRec* rec, unsigned index)
{
    insertDatum(rec, index);
    sorted_ = false;
    return index;
}

unsigned Array::add(ArrayRec* rec)
{
    if (!rec || !sorted_)
        return append(rec);
    unsigned index = 0;
    locate(rec, index);
    insertDatum(rec, index);
    return index;
}

Array& Array::add(Array const& other)
{
    std::vector<ArrayRec*> const records = other.items_;  // `other` may be this array.
    sizeFor(size() + other.size());
    for (ArrayRec* rec : records)
        add(rec);
    return *this;
}

bool Array::intern(ArrayRec* rec, unsigned& index)
{
    if (!rec)
        return false;
    if (!locate(rec, index)) {
        insertDatum(rec, index);
        return true;
    }
    if (owns_ && rec->useCount_ == 0 && rec != items_[index])
        delete rec;
    return false;
}

bool Array::locate(ArrayRec const* rec, unsigned& index) const
{
    if (sorted_)
        return locateSorted(rec, index);
    index = rec ? 0 : size();
    while (index < size() && !isEqualAt(index, rec))
        ++index;
    return index < size();
}

bool Array::locateSorted(ArrayRec const* rec, unsigned& index) const
{
    std::int64_t below = -1;
    index = size();
    while (rec && index - below > 1) {
        auto const middle = static_cast<unsigned>((below + index) / 2);
        int const order = compareAt(middle, rec);
        if (order < 0)
            below = middle;
        else
            index = middle;
        if (order == 0)
            return true;
    }
    return false;
}

unsigned Array::find(ArrayRec const* rec) const
{
    unsigned index = 0;
    return locate(rec, index) ? index : npos;
}

bool Array::remove(unsigned index)
{
    if (index >= size())
        return false;
    ArrayRec* const rec = items_[index];
    items_.erase(items_.begin() + index);
    release(rec);
    return true;
}

bool Array::removeIdenticle(ArrayRec const* rec)
{
    unsigned const found = find(rec);
    if (found == npos)
        return false;
    for (unsigned i = found; i < size() && isEqualAt(i, rec); ++i) {
        if (items_[i] == rec)
            return remove(i);
    }
    for (unsigned i = found; sorted_ && i > 0 && isEqualAt(i - 1, rec); --i) {
        if (items_[i - 1] == rec)
            return remove(i - 1);
    }
    return false;
}

void Array::clear()
{
    for (ArrayRec* rec : std::exchange(items_, {}))
        release(rec);
}

void Array::sort()
{
    // Not std::sort: that may run off the array when the comparison is no order, and the base `compare` is none.
    if (!sorted_ && !empty())
        std::qsort(items_.data(), items_.size(), sizeof(ArrayRec*),
                   compareOverride_ ? compareOverride_ : compareRecords);
    sorted_ = true;
}

void Array::sorted(bool on)
{
    if (on)
        sort();
    else
        sorted_ = false;
}

void Array::overrideCompareFn(CompareFn compare)
{
    if (std::exchange(compareOverride_, compare) != compare && std::exchange(sorted_, false))
        sort();
}

bool Array::operator==(Array const& other) const
{
    return std::ranges::equal(items_, other.items_,
                              [](ArrayRec const* a, ArrayRec const* b) { return !a->operator!=(*b); });
}

int Array::compareAt(unsigned index, ArrayRec const* rec) const
{
    return compareOverride_ ? compareOverride_(&items_[index], &rec) : items_[index]->compare(*rec);
}

bool Array::isEqualAt(unsigned index, ArrayRec const* rec) const
{
    return sorted_ ? compareAt(index, rec) == 0 : items_[index]->operator==(*rec);
}

void Array::retain(ArrayRec* rec) const noexcept
{
    if (owns_ && rec)
        ++rec->useCount_;
}

void Array::release(ArrayRec* rec) const noexcept
{
    if (owns_ && rec && (rec->useCount_ == 0 || --rec->useCount_ == 0))
        delete rec;
}
