/*
 * Takes fields off the front of a text by shrinking a view of it, so each reader starts where the
 * last one stopped. Numbers all pass through one digit loop that caps their size, and are then
 * given a sign or narrowed as needed. A reader that fails may already have used up white space, a
 * sign or earlier fields.
 */
#include "ruv/misc/media/detail/FieldScanner.h"

#include "ruv/misc/media/detail/AsciiClasses.h"
#include "ruv/misc/media/detail/Saturate.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <algorithm>

namespace Qv::detail {

bool FieldScanner::number(std::int32_t& value) noexcept
{
    std::int64_t wide = 0;
    if (!wideNumber(wide))
        return false;
    value = saturate<std::int32_t>(wide);
    return true;
}

bool FieldScanner::wideNumber(std::int64_t& value) noexcept
{
    skipWhiteSpace();
    // Takes one sign at most: in "+-5" the '-' stays, and the number fails for want of digits.
    bool const negative = !skip('+') && skip('-');
    std::int64_t size = 0;
    if (!magnitude(size, std::string_view::npos))
        return false;
    value = negative ? -size : size;
    return true;
}

bool FieldScanner::threeNumbers(std::int32_t& first, std::int32_t& second, std::int32_t& third, char separator) noexcept
{
    return number(first) && skip(separator) && number(second) && skip(separator) && number(third);
}

bool FieldScanner::digits(std::int32_t& value, std::size_t limit) noexcept
{
    std::int64_t size = 0;
    if (!magnitude(size, limit))
        return false;
    value = saturate<std::int32_t>(size);
    return true;
}

bool FieldScanner::word(std::string_view& value) noexcept
{
    skipWhiteSpace();
    value = std::string_view(rest_.begin(), std::find_if(rest_.begin(), rest_.end(), isWhiteSpace));
    rest_.remove_prefix(value.size());
    return !value.empty();
}

bool FieldScanner::character(char& value) noexcept
{
    if (rest_.empty())
        return false;
    value = rest_.front();
    rest_.remove_prefix(1);
    return true;
}

bool FieldScanner::skip(char expected) noexcept
{
    if (!rest_.starts_with(expected))
        return false;
    rest_.remove_prefix(1);
    return true;
}

void FieldScanner::skipWhiteSpace() noexcept
{
    while (!rest_.empty() && isWhiteSpace(rest_.front()))
        rest_.remove_prefix(1);
}

bool FieldScanner::magnitude(std::int64_t& value, std::size_t limit) noexcept
{
    // Ten times this plus 9 still fits 64 bits, and it lies above 2^31, so "-2147483648" comes out
    // exact. "99999999999" stops at 4294967296, which `number` narrows to 2147483647.
    constexpr std::int64_t kBeyond32Bits = std::int64_t{1} << 32;

    std::size_t count = 0;
    // Adds to what `value` holds, so callers pass 0. Digits beyond the cap are still counted and
    // removed.
    for (; count < std::min(limit, rest_.size()) && isDigit(rest_[count]); ++count)
        value = std::min(value * 10 + (rest_[count] - '0'), kBeyond32Bits);
    rest_.remove_prefix(count);
    return count != 0;
}

}  // namespace Qv::detail
