/*
 * Translates frame rates to and from their stored and displayed texts, and picks a rate for a
 * plain number. The texts come from the table behind factsOf; the two text readers try the rates
 * in turn through firstRateWhere and compare against the same entries that the writers use.
 */
#include "ruv/misc/media/FrameRate.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/media/detail/FrameRateTable.h"
#include "ruv/misc/media/detail/UnknownText.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Qv {

using namespace detail;

namespace {

constexpr wchar_t kUnit[] = L" fps";

bool isNumberWithUnit(std::wstring_view text, std::string_view number)
{
    // The length test comes first: it keeps std::equal from running past the text and substr from
    // throwing. For "25 fps" and "25" the rest is " fps", which matches.
    return text.size() > number.size() && std::equal(number.begin(), number.end(), text.begin()) &&
           text.substr(number.size()) == kUnit;
}

// Where several rates fit, the first in the table's order wins; none means that no rate fits.
template <class Predicate>
FrameRate firstRateWhere(Predicate fits)
{
    for (FrameRate rate = kFirstFrameRate; rate <= kLastFrameRate; rate = advanced(rate, 1)) {
        if (fits(rate))
            return rate;
    }
    return none;
}

}  // namespace

WispenString<char> getPersistableString(FrameRate rate)
{
    return factsOf(rate).persistable;
}

WispenString<char> getPlainString(FrameRate rate)
{
    char const* const nominal = factsOf(rate).nominal;
    return WispenString<char>(nominal ? nominal : "24").substitute(".", "");
}

WispenString<wchar_t> getDisplayString(FrameRate rate)
{
    char const* const nominal = factsOf(rate).nominal;
    return nominal ? WStringFromAscii(nominal) + kUnit : resourceStrW(detail::kUnknownText);
}

FrameRate getFrameRateFromPersistableString(WispenString<char> const& text)
{
    return firstRateWhere([&](FrameRate rate) { return text == factsOf(rate).persistable; });
}

FrameRate getFrameRateFromDisplayString(WispenString<wchar_t> const& text)
{
    // Compared in place, since `getDisplayString` would allocate.
    return firstRateWhere([&](FrameRate rate) {
        char const* const nominal = factsOf(rate).nominal;
        // A rate without a nominal text answers to the unknown text, as getDisplayString shows it.
        return nominal ? isNumberWithUnit(text.view(), nominal) : text == resourceStrW(detail::kUnknownText);
    });
}

FrameRate getBaseFrameRate(FrameRate rate)
{
    return relatedRate(rate, &FrameRateFacts::base);
}

double getUPCelQuantisationForPlayFrameRate(FrameRate rate)
{
    return rate == fps12_5 ? kTwelveAndAHalf : factsOf(rate).ticksPerSecond;
}

FrameRate getCelQVFrameRateFromFrameRateDouble(double framesPerSecond)
{
    constexpr double kRoundingAllowance = 0.4;

    // Adding 0.4 before truncating lifts 29.97 to 30 and 23.976 to 24, but leaves 12.5 at 12.
    // fps24 isn't in the list because it is the fallback, which also takes NaN and numbers that
    // match nothing.
    double const whole = std::trunc(framesPerSecond + kRoundingAllowance);
    for (FrameRate const rate :
         {fps12, fps15, fps20, fps25, fps30, fps48, fps50, fps60, fps80, fps90, fps120, fps240}) {
        if (whole == factsOf(rate).ticksPerSecond)
            return rate;
    }
    return fps24;
}

}  // namespace Qv
