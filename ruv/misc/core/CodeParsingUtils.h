#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// Reads and writes one-line function declarations such as `int f( int a, float b : 1.5 );`.
///
/// The reading is shallow: only the space character parts words, and a type is one word.
namespace CodeParsingUtils {

struct RUV_EXPORT Function {
    struct Argument {
        /// Such as `float b : 1.5`.
        WispenString<char> asString() const;

        WispenString<char> type;
        WispenString<char> name;
        WispenString<char> defaultValue;  // Empty when there is none.
    };

    /// Such as `int f( int a, float b : 1.5 );` or `int f();`.
    WispenString<char> asString() const;

    WispenString<char> returnType;  // Empty when no word stands before the name.
    WispenString<char> name;
    std::vector<Argument> arguments;
};

/// The first word is the return type, and all others before the '(' are the name. An argument without a name is left
/// out. The result is empty when there is no '(', or nothing before it.
RUV_EXPORT Function parseFunctionDeclaration(WispenString<char> const& declaration);

/// What stands between the first '(' and the last ')', cut by `Qv::split` at the commas outside double quotes, and
/// without the blanks around each piece.
RUV_EXPORT StdVector<WispenString<char>> extractDeclarationArguments(WispenString<char> const& text);

}  // namespace CodeParsingUtils
