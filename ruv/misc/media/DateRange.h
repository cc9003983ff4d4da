#pragma once

#include "ruv/misc/core/NumRange.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <ctime>

/// A filter by date: a kind and up to two times, in seconds since the start of 1970, UTC. Days are those of the local
/// time zone. A plain value.
class RUV_EXPORT DateRange {
public:
    /// Any other value filters nothing, as `none`.
    enum class eType : std::int32_t {
        none = 0,
        on = 1,         ///< From `t1` itself to the last second of its day.
        before = 2,     ///< Up to `t1`.
        after = 3,      ///< From the last second of the day of `t1`.
        today = 4,      ///< From midnight to now.
        yesterday = 5,  ///< The 86400 seconds from the midnight before, even on a day when the clocks change.
        lastDays = 6,   ///< Up to now. `t1` is no time here, but a count of days.
        between = 7,    ///< From `t1` to `t2`.
    };

    /// In a physical range, an end without a limit.
    static constexpr long kOpenEnd = -1;

    constexpr DateRange() noexcept = default;
    constexpr DateRange(eType type, long time) noexcept : type_(type), t1_(time), t2_(time) {}
    constexpr explicit DateRange(NumRange<long, Unordered> const& range) noexcept
        : type_(eType::between), t1_(range.start), t2_(range.end)
    {
    }

    // From the text form, as `init` reads it.
    explicit DateRange(WispenString<wchar_t> const& text) { init(text); }
    explicit DateRange(WispenString<char> const& utf8);

    /// Reads the text form. A text of fewer than two words changes nothing, a word that is no number counts as 0, and
    /// a number that is too large saturates. Only `between` takes a second time; other kinds have `t2` equal to `t1`.
    void init(WispenString<wchar_t> const& text);

    /// The stored form: the kind and both times, as in "7 100 200".
    [[nodiscard]] WispenString<wchar_t> asString() const;

    /// The times that the filter lets through at this moment. A count of days too large for that saturates.
    [[nodiscard]] NumRange<long, Unordered> getPhysicalDateRange() const;

    /// Such as "< March 05", "Mar 05 2019" in another year, or "today". Empty for `none` and `lastDays`.
    [[nodiscard]] WispenString<wchar_t> getDisplayString() const;

    /// The kind's name in lower case. Only those from `on` to `yesterday` have one.
    [[nodiscard]] static WispenString<wchar_t> getDisplayString(eType type);

    /// A time whose year doesn't fit counts as time 0.
    [[nodiscard]] static std::tm getLocalTime(long const& time);
    [[nodiscard]] static std::tm getTodaysDate();

    constexpr eType type() const noexcept { return type_; }
    constexpr long t1() const noexcept { return t1_; }
    constexpr long t2() const noexcept { return t2_; }

    constexpr bool operator==(DateRange const&) const noexcept = default;

private:
    eType type_ = eType::none;
    long t1_ = 0;
    long t2_ = 0;
};
