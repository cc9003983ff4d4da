/*
 * Translates match methods to and from their stored names, their names for the user and their
 * markup. One table holds all of these, so a new method needs a row there, and the place of the
 * row decides when its marker is tried. Reading markup strips the marker of the first row that
 * fits, and writing puts the same marker back.
 */
#include "ruv/misc/media/SearchCriterion.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/media/detail/FindRow.h"

#include <algorithm>
#include <string_view>

namespace TextSearch {
namespace {

struct Method {
    eMatchMethod value;
    char const* persistable;
    ResId display;
    std::string_view prefix;
    std::string_view suffix;
};

/// In the order in which markers are tried. The method without a marker fits every markup, so it comes last.
constexpr Method kMethods[] = {
    {eMatchMethod::endsWith, "EndsWith", ResId{12809}, "*", ""},
    {eMatchMethod::startsWith, "StartsWith", ResId{12808}, "", "*"},
    {eMatchMethod::equals, "Equals", ResId{12810}, "=", ""},
    {eMatchMethod::greaterThan, "GreaterThan", ResId{12896}, ">", ""},
    {eMatchMethod::lessThan, "LessThan", ResId{12897}, "<", ""},
    {eMatchMethod::doesNotEqual, "DoesNotEqual", ResId{12899}, "!", ""},
    {eMatchMethod::doesNotContain, "DoesNotContain", ResId{12898}, "^", ""},
    {eMatchMethod::contains, "Contains", ResId{12807}, "", ""},
};

Method const* describe(eMatchMethod value)
{
    return Qv::detail::findRow(kMethods, &Method::value, value);
}

}  // namespace

WispenString<char> getPersistableString(eMatchMethod method)
{
    Method const* const known = describe(method);
    return known ? known->persistable : "";
}

WispenString<wchar_t> getDisplayString(eMatchMethod method)
{
    Method const* const known = describe(method);
    return resourceStrW(known ? known->display : ResId::none, ResStrFmt::lowerCase);
}

eMatchMethod matchMethodFromPersistableString(WispenString<char> const& text)
{
    Method const* const named = Qv::detail::findRow(kMethods, &Method::persistable, text);
    return named ? named->value : eMatchMethod::none;
}

eMatchMethod matchMethodFromDisplayString(WispenString<wchar_t> const& text)
{
    // By value, so that the lower method wins where a translation gives two the same name.
    for (std::uint32_t value = 1; value <= std::size(kMethods); ++value) {
        // Counting from 1 to the number of rows relies on the methods having the values 1 to 8
        // without a gap, one row each.
        if (getDisplayString(eMatchMethod{value}) == text)
            return eMatchMethod{value};
    }
    return eMatchMethod::none;
}

Criterion Criterion::fromMarkupString(WispenString<char> const& markup)
{
    // A lone "*" or "=" is thus searched for as itself, where the table would make it a marker
    // with an empty text.
    if (markup.size() <= 1)
        return {markup, eMatchMethod::contains};

    // The last row has no marker and fits, so the search finds a row and its result can be
    // dereferenced. "*cut*" stops at `endsWith` and keeps "cut*" as its text; "=a*" stops at
    // `startsWith` with "=a".
    Method const& marked = *std::find_if(std::begin(kMethods), std::end(kMethods), [&](Method const& method) {
        return markup.startsWith(method.prefix) && markup.endsWith(method.suffix);
    });
    // A row's markers add up to one character at most and the markup has at least two, so the
    // trimming cannot run past its end.
    std::string_view bare = markup.view();
    bare.remove_prefix(marked.prefix.size());
    bare.remove_suffix(marked.suffix.size());
    return {WispenString<char>(bare), marked.value};
}

WispenString<char> Criterion::getMarkupString() const
{
    WispenString<char> markup;
    // `startsWith` with "take" gives "take*". A method without a row adds nothing.
    if (Method const* const known = describe(method))
        markup.append(known->prefix).append(text).append(known->suffix);
    return markup;
}

}  // namespace TextSearch
