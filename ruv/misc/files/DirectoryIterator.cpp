#include "ruv/misc/files/DirectoryIterator.h"

void DirectoryIterator::set(Directory* listing) noexcept
{
    listing_ = listing;
    position_ = listing ? listing->entries_.begin() : Directory::FileMap::iterator();
}

bool DirectoryIterator::valid() const noexcept
{
    return listing_ && position_ != listing_->entries_.end();
}

DirectoryEntry* DirectoryIterator::operator*() const noexcept
{
    return valid() ? &position_->second : nullptr;
}

DirectoryEntry* DirectoryIterator::first() const noexcept
{
    return *DirectoryIterator(listing_);
}

DirectoryEntry* DirectoryIterator::next() noexcept
{
    if (!valid()) {
        set(listing_);
        return nullptr;
    }
    ++position_;
    return **this;
}

void DirectoryIterator::incPosn() noexcept
{
    if (valid())
        ++position_;
}
