#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdio>
#include <optional>

/// The lines of an association list's file.
namespace AssocListFormat {

struct Pair {
    WispenString<char> key;
    WispenString<char> value;
};

/// Nothing when the file ends, or fails, before a line feed ends the pair.
std::optional<Pair> readLine(std::FILE* file);

/// The line, with its line feed, that reads back as `pair`. The pair itself holds no line feed.
WispenString<char> lineFor(Pair const& pair);

}  // namespace AssocListFormat
