#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A path, and the modification time that its file had when it was last looked at.
///
///     if (!record.freshen())
///         reload(record.path());
///
/// A plain value. One thread at a time.
class RUV_EXPORT CachedFileRecord {
public:
    CachedFileRecord() = default;
    explicit CachedFileRecord(WispenString<wchar_t> const& path);

    WispenString<wchar_t> const& path() const noexcept { return path_; }

    /// Whether the record holds a time.
    bool isValid() const noexcept { return stamp_ != kNoStamp; }

    /// Forgets the time.
    void init() noexcept { stamp_ = kNoStamp; }

    /// Forgets the time and the path.
    void invalidate() noexcept;

    /// Takes the path and gives `freshen()`. So for a file that exists it is false, unless the record holds its time.
    bool set(WispenString<wchar_t> const& path);

    /// Whether the file is as it was: it has the recorded time, or it still can't be opened.
    ///
    /// The record always follows a file that has appeared or gone, but takes a changed time only with `refresh`.
    bool isUpToDate(bool refresh);
    bool freshen() { return isUpToDate(true); }

    bool operator==(CachedFileRecord const&) const = default;

private:
    static constexpr std::uint64_t kNoStamp = 0;

    WispenString<wchar_t> path_;
    std::uint64_t stamp_ = kNoStamp;
};
