#pragma once

#include <algorithm>
#include <string_view>

/// True for a line feed and a carriage return.
constexpr bool isEOLChar(char character)
{
    return character == '\n' || character == '\r';
}

namespace Qv {

/// Calls `visit(line)` for each line of `text`, without its end. CR LF, LF CR, CR and LF each end a line, and the last
/// line needs no end.
template <class Visitor>
void forEachLine(std::string_view text, Visitor visit)
{
    while (!text.empty()) {
        std::string_view const line(text.begin(), std::ranges::find_if(text, [](char c) { return isEOLChar(c); }));
        visit(line);
        text.remove_prefix(line.size());
        bool const endsInPair = text.starts_with("\r\n") || text.starts_with("\n\r");
        text.remove_prefix(std::min<std::size_t>(text.size(), endsInPair ? 2 : 1));
    }
}

}  // namespace Qv
