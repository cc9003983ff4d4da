#include "ruv/misc/config/ParsedResourceString.h"

#include "ruv/misc/core/StringSplit.h"

#include <algorithm>
#include <optional>
#include <span>

namespace Qv::Localisation {
namespace {

using Token = ParsedResourceString::Token;
using Text = WispenString<wchar_t>;

bool isQuotationMark(wchar_t character)
{
    return character == L'\'' || character == L'"';
}

std::optional<Token> firstFreePlace(Text const& text, Text const& placeholder, bool quoted,
                                    std::span<Token const> taken)
{
    for (unsigned start = text.find(placeholder.view()); start != Text::npos;
         start = text.find(placeholder.view(), start + 1)) {
        Token const place{start, start + placeholder.size() - 1, quoted};
        auto const overlaps = [&](Token const& other) { return other.start <= place.end && place.start <= other.end; };
        if (std::none_of(taken.begin(), taken.end(), overlaps))
            return place;
    }
    return std::nullopt;
}

}  // namespace

ParsedResourceString::ParsedResourceString(ResourceStringItem const& item)
    : item_(item), displayString_(item.displayText)
{
    std::vector<unsigned> delimiters;
    findSeparators(displayString_, IsMatchingChar(kStoredDelimiters.first), delimiters, 0);
    if (delimiters.size() % 2 != 0)
        return;

    for (std::size_t i = 0; i < delimiters.size(); i += 2) {
        unsigned const marksRemoved = item_.displayText.size() - displayString_.size();
        tokens_.push_back(showPlaceholder(delimiters[i] - marksRemoved, delimiters[i + 1] - marksRemoved));
    }
}

Token ParsedResourceString::showPlaceholder(unsigned start, unsigned end)
{
    displayString_.setAt(start, kDisplayDelimiters.first);
    displayString_.setAt(end, kDisplayDelimiters.second);
    if (start == 0 || !isQuotationMark(displayString_[start - 1]) || !isQuotationMark(displayString_[end + 1]))
        return {start, end, false};

    displayString_.erase(end + 1, 1);
    displayString_.erase(start - 1, 1);
    return {start - 1, end - 1, true};
}

Text ParsedResourceString::placeholderOf(Token const& token, Delimiters const& delimiters) const
{
    Text placeholder = displayString_.substr(token.start, token.end - token.start + 1);
    placeholder.setAt(0, delimiters.first);
    placeholder.setAt(placeholder.size() - 1, delimiters.second);
    return placeholder;
}

void ParsedResourceString::rebuildTokenListFor(Text const& text, Delimiters const& delimiters,
                                               std::vector<Token>& rebuilt) const
{
    if (!canSetDisplayStringTo(text, delimiters)) {
        rebuilt.clear();
        return;
    }

    std::size_t const firstNew = rebuilt.size();
    for (Token const& token : tokens_) {
        auto const taken = std::span<Token const>(rebuilt).subspan(firstNew);
        if (auto const place = firstFreePlace(text, placeholderOf(token, delimiters), token.quoted, taken))
            rebuilt.push_back(*place);
    }
}

bool ParsedResourceString::canSetDisplayStringTo(Text const& text, Delimiters delimiters) const
{
    return std::all_of(tokens_.begin(), tokens_.end(),
                       [&](Token const& token) { return text.contains(placeholderOf(token, delimiters).view()); });
}

bool ParsedResourceString::setDisplayString(Text const& text, Delimiters delimiters)
{
    std::vector<Token> rebuilt;
    rebuildTokenListFor(text, delimiters, rebuilt);
    if (rebuilt.empty() && !tokens_.empty())
        return false;

    std::sort(rebuilt.begin(), rebuilt.end(), Token::order);
    tokens_ = std::move(rebuilt);
    displayString_ = text;
    return true;
}

Text ParsedResourceString::getPersistableString() const
{
    Text stored;
    unsigned copiedUpTo = 0;
    for (Token const& token : tokens_) {
        wchar_t const* const mark = token.quoted ? L"'" : L"";
        stored.append(displayString_.view().substr(copiedUpTo, token.start - copiedUpTo));
        stored.append(mark).append(placeholderOf(token, kStoredDelimiters)).append(mark);
        copiedUpTo = token.end + 1;
    }
    return stored.append(displayString_.view().substr(copiedUpTo));
}

}  // namespace Qv::Localisation
