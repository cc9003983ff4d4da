#include "ruv/misc/tasks/CalendarTime.h"

#include <string_view>

namespace {
constexpr std::size_t kLengthUpToMinutes = 16;
}

std::uint32_t getTime32()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

WispenString<char> timeAsString(std::uint32_t secondsSince1970, bool full)
{
    auto const buffer = localTimeText(secondsSince1970);
    std::string_view const text = buffer.data();
    return WispenString<char>(full ? text : text.substr(0, kLengthUpToMinutes));
}

std::array<char, 26> localTimeText(std::time_t moment)
{
    std::tm local;
    std::array<char, 26> text{};
    if (!localtime_r(&moment, &local) || !asctime_r(&local, text.data()))
        return {};
    return text;
}
