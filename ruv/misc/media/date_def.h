#pragma once

#include "ruv/platform/base/Export.h"

#include <array>
#include <ctime>

/// One time, in seconds since the start of 1970, with its local forms for lists. Time 0 means "undated".
///
/// The texts lie in the object, where each replaces the one before, so one thread at a time.
class RUV_EXPORT date_def {
public:
    /// From a decimal number. Null, or a text that is no number, is undated.
    explicit date_def(char const* text);

    /// Takes a new time. For one whose year doesn't fit, every byte of `localTime()` is 1.
    void convert(std::time_t time);

    /// "31/12/24", or empty when undated.
    char const* get_date();

    /// "23:59" or "23:59:00", even when undated.
    char const* get_time(bool withSeconds);

    /// The date and the time with two blanks between them, or empty when undated.
    char const* get_all(bool withSeconds);

    /// " 9:05, 31 Dec 2024", or "undated", as also for a year that doesn't fit. This text lies in one buffer for the
    /// whole process, until the next call on any object; callers on several threads must take turns.
    char const* get_named_date() const;

    std::time_t time() const noexcept { return time_; }
    std::tm const& localTime() const noexcept { return local_; }

private:
    static constexpr std::time_t kUndated = 0;

    /// Cuts what doesn't fit.
    [[gnu::format(printf, 2, 3)]] void append(char const* format, ...);
    void appendClock(bool withSeconds);

    std::time_t time_ = kUndated;
    std::tm local_{};
    std::array<char, 20> text_{};
};
