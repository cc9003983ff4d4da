/*
 * Breaks a time down into local fields once, when it is taken, and formats them afresh for each
 * list text. Those texts share a buffer in the object, which each getter empties before anything
 * is appended. The named date stands apart: it starts from the time itself and writes to a static
 * buffer.
 */
#include "ruv/misc/media/date_def.h"

#include "ruv/misc/media/detail/Calendar.h"
#include "ruv/platform/base/PrivateLocale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qv::detail;

namespace {

long yearOf(std::tm const& fields)
{
    // Widened to long first, since a `tm_year` near the top of int would overflow on adding 1900.
    return long{fields.tm_year} + kTmBaseYear;
}

}  // namespace

date_def::date_def(char const* text)
{
    convert(text ? strtol_l(text, nullptr, 10, Qv::privateLocale()) : kUndated);
}

void date_def::convert(std::time_t time)
{
    time_ = time;
    text_ = {};
    if (auto const fields = breakDownLocally(time))
        local_ = *fields;
    else
        std::memset(&local_, 1, sizeof local_);
}

char const* date_def::get_date()
{
    text_ = {};
    if (time_ != kUndated)
        append("%02d/%02d/%02ld", local_.tm_mday, local_.tm_mon + 1, yearOf(local_) % 100);
    return text_.data();
}

char const* date_def::get_time(bool withSeconds)
{
    text_ = {};
    appendClock(withSeconds);
    return text_.data();
}

char const* date_def::get_all(bool withSeconds)
{
    get_date();
    if (time_ != kUndated) {
        append("  ");
        appendClock(withSeconds);
    }
    return text_.data();
}

char const* date_def::get_named_date() const
{
    static constinit std::array<char, 32> shared{};

    // Broken down anew because after a failed conversion `local_.tm_mon` is 16843009, far outside
    // `kMonthNames`.
    auto const fields = breakDownLocally(time_);
    if (time_ == kUndated || !fields)
        return "undated";
    int const length = std::snprintf(shared.data(), shared.size(), "%2d:%02d, %d %s %ld", fields->tm_hour,
                                     fields->tm_min, fields->tm_mday, kMonthNames[fields->tm_mon], yearOf(*fields));
    return length > 0 ? shared.data() : "";
}

void date_def::append(char const* format, ...)
{
    // Relies on a terminated text, which the clearing in the getters provides, so at least one
    // byte is left for the terminator.
    std::size_t const used = std::strlen(text_.data());
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text_.data() + used, text_.size() - used, format, arguments);
    va_end(arguments);
}

void date_def::appendClock(bool withSeconds)
{
    append("%02d:%02d", local_.tm_hour, local_.tm_min);
    if (withSeconds)
        append(":%02d", local_.tm_sec);
}
