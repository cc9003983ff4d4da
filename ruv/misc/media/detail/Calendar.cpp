#include "ruv/misc/media/detail/Calendar.h"

#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/TextEncoding.h"

namespace Qv::detail {

std::optional<std::tm> breakDownLocally(std::time_t time)
{
    tzset();  // Unlike `mktime`, `localtime_r` doesn't notice a change of zone by itself.
    std::tm fields;
    if (!localtime_r(&time, &fields))
        return std::nullopt;
    return fields;
}

WispenString<wchar_t> formatTime(char const* pattern, std::tm const& fields)
{
    char text[256];
    if (strftime_l(text, sizeof text, pattern, &fields, privateLocale()) == 0)
        return {};
    return WStringFromAscii(text);
}

}  // namespace Qv::detail
