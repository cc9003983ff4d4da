/*
 * Takes a declaration apart into a type, a name and arguments, and joins such parts into text
 * again. The parser reads the head before the first '(' itself, gets the pieces of the list from
 * the argument extractor, and splits each piece into words. Writing uses its own fixed spacing, so
 * a parsed text need not come back letter for letter.
 */
#include "ruv/misc/core/CodeParsingUtils.h"

#include "ruv/misc/core/StringSplit.h"

#include <optional>

namespace CodeParsingUtils {

namespace {

using Text = WispenString<char>;

/// The places of an argument's words, as in `float b : 1.5`.
enum eWord : std::size_t { kType, kName, kColon, kDefaultValue };

std::optional<Function::Argument> parseArgument(Text const& text)
{
    StdVector<Text> words;
    Qv::split(text, ' ', words, Qv::kDropEmptyPieces);
    if (words.size() <= kName)
        return std::nullopt;
    // The colon must be a word of its own: `float b : 1.5` gives four words and the default 1.5,
    // while `float b: 1.5` gives three and no default.
    bool const hasDefault = words.size() > kDefaultValue && words[kColon] == ":";
    return Function::Argument{words[kType], words[kName], hasDefault ? words[kDefaultValue] : Text()};
}

Text typedName(Text const& type, Text const& name)
{
    return type.empty() ? name : type + ' ' + name;
}

}  // namespace

Text Function::Argument::asString() const
{
    Text const declared = typedName(type, name);
    return defaultValue.empty() ? declared : declared + " : " + defaultValue;
}

Text Function::asString() const
{
    Text text = typedName(returnType, name) + '(';
    char const* separator = " ";
    for (Argument const& argument : arguments) {
        text.append(separator).append(argument.asString());
        separator = ", ";
    }
    return text + (arguments.empty() ? ");" : " );");
}

Function parseFunctionDeclaration(Text const& declaration)
{
    Text const text = trimSpaces(declaration);
    unsigned const open = text.find('(');
    if (open == Text::npos || open == 0)
        return {};

    Function function;
    Text const head = text.substr(0, open);
    // The first blank ends the type, so `unsigned long f(` gives the type `unsigned` and the name
    // `long f`.
    if (unsigned const blank = head.find(' '); blank != Text::npos) {
        function.returnType = head.substr(0, blank);
        function.name = trimSpaces(head.substr(blank));
    } else {
        function.name = head;
    }

    for (Text const& argumentText : extractDeclarationArguments(text)) {
        if (auto const argument = parseArgument(argumentText))
            function.arguments.push_back(*argument);
    }
    return function;
}

StdVector<Text> extractDeclarationArguments(Text const& text)
{
    unsigned const open = text.find('(');
    unsigned const close = text.rfind(')');
    // For `f()`, `open` is 1 and `close` is 2, so nothing lies between. The test also catches a
    // ')' before the '(', for which the length below would wrap around.
    if (open == Text::npos || close == Text::npos || close <= open + 1)
        return {};

    StdVector<Text> pieces;
    Qv::split(text.substr(open + 1, close - open - 1), ',', pieces, Qv::kRespectQuotes);
    for (Text& piece : pieces)
        piece = trimSpaces(piece);
    return pieces;
}

}  // namespace CodeParsingUtils
