/*
 * Builds a row of criteria from typed text and can flatten the row into a single criterion again.
 * Parsing splits the text into words and files each as an operator or as markup for
 * `Criterion::fromMarkupString`, comparing the sizes of the two vectors to see whether an operator
 * is still due. Reads beyond either vector give neutral defaults, so callers need no range check.
 */
#include "ruv/misc/media/SearchCriteria.h"

#include "ruv/misc/core/StringSplit.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"

namespace TextSearch {
namespace {

StdVector<WispenString<char>> wordsOf(WispenString<char> const& text)
{
    StdVector<WispenString<char>> words;
    Qv::split(text, ' ', words, Qv::kDropEmptyPieces);
    std::erase(words, "");  // A lone blank is split into one empty piece.
    return words;
}

}  // namespace

WispenString<char> LogicalOperator::getPersistableString(eType kind)
{
    if (kind == eType::logicalAnd)
        return "AND";
    return kind == eType::logicalOr ? "OR" : "";
}

LogicalOperator::eType LogicalOperator::fromPersistableString(WispenString<char> const& text)
{
    if (text == "AND" || text == "&")
        return eType::logicalAnd;
    return text == "OR" || text == "|" ? eType::logicalOr : eType::none;
}

Criteria::Criteria(WispenString<wchar_t> const& typed) : Criteria(toUTF8(typed)) {}

void Criteria::initFromString(WispenString<char> const& typed)
{
    if (!typed.contains(' ')) {
        criteria_.push_back(Criterion::fromMarkupString(typed));
        return;
    }

    // A text of blanks only leaves no words, and then nothing is appended.
    auto const words = wordsOf(typed);
    for (std::size_t i = 0; i < words.size(); ++i) {
        LogicalOperator const asOperator(words[i]);
        if (asOperator.type == LogicalOperator::eType::none) {
            // Fewer operators than criteria means that none has come since the last criterion. In
            // "a b" the sizes are 0 and 1 at b, so AND goes in; in "a OR b" they are 1 and 1. An
            // empty list has 0 and 0, so its first criterion gets no operator.
            if (operators_.size() < criteria_.size())
                operators_.emplace_back(LogicalOperator::eType::logicalAnd);
            criteria_.push_back(Criterion::fromMarkupString(words[i]));
        } else if (i != 0 && i != words.size() - 1) {
            operators_.push_back(asOperator);
        }
    }
}

void Criteria::addCriterion(LogicalOperator joinedBy, Criterion const& criterion)
{
    operators_.push_back(joinedBy);
    criteria_.push_back(criterion);
}

Criterion const& Criteria::getCriterion(std::uint16_t index) const
{
    static NoDestructor<Criterion> const fallback;
    return index < criteria_.size() ? criteria_[index] : *fallback;
}

LogicalOperator const& Criteria::getOperator(std::uint16_t index) const
{
    return operatorAfter(index);
}

LogicalOperator const& Criteria::operatorAfter(std::size_t position) const
{
    // A missing operator reads as `none`, for which `asCriterion` writes no word and `match` skips
    // the criterion that follows.
    static constexpr LogicalOperator kFallback;
    return position < operators_.size() ? operators_[position] : kFallback;
}

void Criteria::setCriterion(std::uint16_t index, Criterion const& criterion)
{
    if (index < criteria_.size())
        criteria_[index] = criterion;
}

bool Criteria::empty() const noexcept
{
    return criteria_.empty() || (criteria_.size() == 1 && criteria_.front().text.empty());
}

Criterion Criteria::asCriterion() const
{
    if (empty())
        return {};

    // The markers of the later criteria are lost: "a* ^b" becomes the text "a AND b" with the
    // method `startsWith`.
    Criterion joined = criteria_.front();
    for (std::size_t i = 1; i < criteria_.size(); ++i) {
        auto const word = LogicalOperator::getPersistableString(operatorAfter(i - 1).type);
        if (!word.empty())
            joined.text.append(' ').append(word);
        joined.text.append(' ').append(criteria_[i].text);
    }
    return joined;
}

}  // namespace TextSearch
