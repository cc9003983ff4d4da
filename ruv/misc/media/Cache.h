#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/CriticalSection.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

/// The policy of a `Cache` that starts to evict once it holds `kEntries`.
template <std::size_t kEntries>
struct SizeLimit {
    static constexpr bool isReached(std::size_t entries) { return entries >= kEntries; }
};

/// Keeps values for reuse, and lends them. An entry that is lent is never evicted, so the cache may grow past its
/// limit.
///
/// Any threads may share it. Values are released outside its lock.
template <class Key, class Value, class Limit>
class Cache {
    /// Held by the map, and by each result that lends it.
    struct RefCountedValue final : iObject {
        explicit RefCountedValue(Value const& kept) : value(kept) {}

        Value const value;
    };

public:
    /// The loan of one entry, which lasts as long as this object. It may outlive the entry's place in the cache, and
    /// the cache itself.
    class Result final : public iObject {
    public:
        explicit Result(Qv::Ptr<RefCountedValue> entry) : entry_(std::move(entry)) {}

        Value const& value() const { return entry_->value; }

    private:
        Qv::Ptr<RefCountedValue> entry_;
    };

    /// Null when the key is absent.
    [[nodiscard]] Qv::Ptr<Result> find(Key const& key) const
    {
        ScopedLock const held(lock_);
        auto const found = entries_.find(key);
        return found == entries_.end() ? nullptr : Qv::makePtr<Result>(found->second);
    }

    /// At the limit, first evicts the idle entry with the smallest key, however recently that was used. When the key is
    /// there already, lends that entry and changes nothing.
    Qv::Ptr<Result> insert(Key const& key, Value const& value)
    {
        typename Entries::node_type evicted;  // Outlives the lock.
        ScopedLock const held(lock_);
        if (auto present = find(key))
            return present;
        if (Limit::isReached(entries_.size()))
            evicted = extractFirstIdle();
        return Qv::makePtr<Result>(entries_.emplace(key, Qv::makePtr<RefCountedValue>(value)).first->second);
    }

    /// Drops the lent entries too. Their results keep their values.
    void clear()
    {
        Entries dropped;  // Outlives the lock.
        ScopedLock const held(lock_);
        dropped.swap(entries_);
    }

private:
    using Entries = std::map<Key, Qv::Ptr<RefCountedValue>>;

    typename Entries::node_type extractFirstIdle()
    {
        auto const isIdle = [](auto const& entry) { return entry.second.useCount() == 1; };
        auto const idle = std::find_if(entries_.begin(), entries_.end(), isIdle);
        return idle == entries_.end() ? typename Entries::node_type() : entries_.extract(idle);
    }

    mutable CriticalSection lock_;
    Entries entries_;
};
