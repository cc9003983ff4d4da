#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/media/SearchCriterion.h"

#include <cstdint>
#include <vector>

namespace TextSearch {

/// What joins two criteria.
struct LogicalOperator {
    enum class eType : std::uint32_t {
        none = 0,  ///< The criterion after it is ignored.
        logicalAnd = 1,
        logicalOr = 2,
    };

    constexpr LogicalOperator(eType kind = eType::none) noexcept : type(kind) {}
    explicit LogicalOperator(WispenString<char> const& text) : type(fromPersistableString(text)) {}

    /// "AND", "OR", or else the empty text.
    [[nodiscard]] static WispenString<char> getPersistableString(eType kind);

    /// Knows "AND", "&", "OR" and "|", in capitals only.
    [[nodiscard]] static eType fromPersistableString(WispenString<char> const& text);

    bool operator==(LogicalOperator const&) const = default;

    eType type;
};

/// Criteria in a row, where operator i stands between criterion i and criterion i + 1.
///
///     TextSearch::match(clipName, TextSearch::Criteria("take* ^rejected"), 0);
///
/// There is no precedence: "a OR b AND c" means "(a OR b) AND c". A list without criteria matches every text.
class Criteria {
public:
    Criteria() = default;
    Criteria(Criterion const& criterion) : criteria_{criterion} {}
    explicit Criteria(WispenString<char> const& typed) { initFromString(typed); }
    explicit Criteria(WispenString<wchar_t> const& typed);

    /// Appends what a typed text asks for: words between blanks, each an operator or a criterion's markup. Two criteria
    /// with nothing between them are joined by AND, and an operator at either end is dropped. A text without a blank is
    /// always one criterion, even when it is empty or "AND".
    void initFromString(WispenString<char> const& typed);

    /// Appends both, so the list should already hold a criterion for the operator to follow.
    void addCriterion(LogicalOperator joinedBy, Criterion const& criterion);

    // References into the list, valid until it next changes. An index out of range gives a shared default value, which
    // lasts for ever.
    Criterion const& getCriterion(std::uint16_t index) const;
    LogicalOperator const& getOperator(std::uint16_t index) const;

    /// Does nothing for an index out of range.
    void setCriterion(std::uint16_t index, Criterion const& criterion);

    std::vector<Criterion> const& criteria() const noexcept { return criteria_; }
    std::vector<LogicalOperator> const& operators() const noexcept { return operators_; }

    /// True too for a single criterion whose text is empty.
    bool empty() const noexcept;

    /// The text of the first criterion only.
    [[nodiscard]] WispenString<char> asString() const { return getCriterion(0).text; }

    /// All the texts with their operators between them, under the method of the first.
    [[nodiscard]] Criterion asCriterion() const;

    /// The operator that follows the criterion at a position, which may lie beyond the 16 bits of an index.
    LogicalOperator const& operatorAfter(std::size_t position) const;

private:
    std::vector<Criterion> criteria_;
    std::vector<LogicalOperator> operators_;
};

}  // namespace TextSearch
