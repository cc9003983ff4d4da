/*
 * Tests a text against one criterion or a row of them. The match for a row goes through the
 * criteria and lets the one-criterion match decide each that still counts. That one picks a
 * comparison by method, and the two `contains` methods slide the pattern along the text in
 * `occursIn`.
 */
#include "ruv/misc/media/TextSearch.h"

#include "ruv/misc/core/NaturalOrder.h"
#include "ruv/misc/core/isset.h"
#include "ruv/misc/media/detail/AsciiClasses.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"

#include <string_view>

namespace TextSearch {
namespace {

constexpr char kAnyCharacter = '?';
constexpr std::size_t kFirstLoosePosition = 2;

/// `candidate` is as long as `pattern`.
bool fitsPattern(std::string_view candidate, std::string_view pattern, bool loosePunctuation)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == kAnyCharacter || Qv::toLower(pattern[i]) == Qv::toLower(candidate[i]))
            continue;
        // The first two characters stay strict: "a.b" is not found in "a-b", as the dot is at
        // index 1.
        bool const isLoose = loosePunctuation && i >= kFirstLoosePosition;
        if (!isLoose || !Qv::detail::isPunctuation(pattern[i]) || !Qv::detail::isPunctuation(candidate[i]))
            return false;
    }
    return true;
}

bool liesBetweenWordBreaks(std::string_view text, std::size_t start, std::size_t end)
{
    return (start == 0 || isfindbreak(text[start - 1])) && (end == text.size() || isfindbreak(text[end]));
}

bool occursIn(std::string_view text, std::string_view pattern, unsigned flags)
{
    // Adding on the left avoids a subtraction that would wrap around for a pattern longer than the
    // text. A hit that fails the word test does not end the search, so "cat" is still found in
    // "concat cat" if a blank is a break.
    for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        if (!fitsPattern(text.substr(start, pattern.size()), pattern, flags & kLoosePunctuation))
            continue;
        if (!(flags & kWholeWords) || liesBetweenWordBreaks(text, start, start + pattern.size()))
            return true;
    }
    return false;
}

}  // namespace

bool find(char const* text, char const* pattern, unsigned flags)
{
    // Tested before the text, so that an empty pattern is found even in a null text.
    if (!pattern || *pattern == '\0')
        return true;
    return text && occursIn(text, pattern, flags);
}

bool match(WispenString<char> const& text, Criterion const& criterion, unsigned flags)
{
    std::string_view const wanted = criterion.text.view();
    switch (criterion.method) {
    case eMatchMethod::contains:
        return find(text, criterion.text, flags);
    case eMatchMethod::doesNotContain:
        // An empty criterion is found everywhere, so here it matches no text.
        return !find(text, criterion.text, flags);
    case eMatchMethod::startsWith:
        // For a text shorter than the criterion, `substr` gives the whole text instead of failing.
        return !wanted.empty() && Qv::equalsIgnoringCase(text.view().substr(0, wanted.size()), wanted);
    case eMatchMethod::endsWith:
        return !wanted.empty() && Qv::endsWith(text, wanted, /*matchCase=*/false);
    case eMatchMethod::equals:
        return Qv::equalsIgnoringCase(text.view(), wanted);
    case eMatchMethod::doesNotEqual:
        return !Qv::equalsIgnoringCase(text.view(), wanted);
    case eMatchMethod::lessThan:
        return strxcmp(text.c_str(), criterion.text.c_str()) < 0;
    case eMatchMethod::greaterThan:
        return strxcmp(text.c_str(), criterion.text.c_str()) > 0;
    default:
        return false;
    }
}

bool match(WispenString<char> const& text, Criteria const& criteria, unsigned flags)
{
    using eType = LogicalOperator::eType;

    // With no criteria this gets the default criterion, an empty `contains`, which is true for
    // every text.
    bool matches = match(text, criteria.getCriterion(0), flags);
    for (std::size_t i = 1; i < criteria.criteria().size(); ++i) {
        // While the result is true only AND can change it, and while it is false only OR can, so
        // the new result may simply replace the old. For "a OR b AND c" and a text with only a in
        // it, a gives true, b is skipped, and c gives false. `none` equals neither, which skips
        // its criterion.
        eType const canChangeResult = matches ? eType::logicalAnd : eType::logicalOr;
        if (criteria.operatorAfter(i - 1).type == canChangeResult)
            matches = match(text, criteria.criteria()[i], flags);
    }
    return matches;
}

bool match(WispenString<wchar_t> const& text, Criteria const& criteria, unsigned flags)
{
    return match(toUTF8(text), criteria, flags);
}

}  // namespace TextSearch
