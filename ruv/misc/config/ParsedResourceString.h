#pragma once

#include "ruv/misc/config/StringTable.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <utility>
#include <vector>

namespace Qv::Localisation {

/// A copy of a string table's entry, made ready for a user to reword without losing its placeholders.
///
///     ParsedResourceString edited(item);    // "Cannot open '$FILE$'" shows as "Cannot open <FILE>".
///     if (edited.setDisplayString(L"<FILE> won't open", ParsedResourceString::kDisplayDelimiters))
///         store(edited.getPersistableString());    // "'$FILE$' won't open"
///
/// A text with an odd number of '$' has no placeholders.
class RUV_EXPORT ParsedResourceString {
public:
    /// The characters before and after a placeholder's name.
    using Delimiters = std::pair<wchar_t, wchar_t>;

    static constexpr Delimiters kStoredDelimiters{L'$', L'$'};
    static constexpr Delimiters kDisplayDelimiters{L'<', L'>'};

    /// A placeholder in the display string.
    struct Token {
        static bool order(Token const& a, Token const& b) noexcept { return a.start < b.start; }

        bool operator==(Token const&) const = default;

        unsigned start = 0;   ///< Of the opening delimiter.
        unsigned end = 0;     ///< Of the closing delimiter.
        bool quoted = false;  ///< Stored between quotation marks, which aren't shown.
    };

    explicit ParsedResourceString(ResourceStringItem const& item);

    /// The entry as it was given.
    ResourceStringItem const& item() const noexcept { return item_; }

    WispenString<wchar_t> const& displayString() const noexcept { return displayString_; }

    /// From left to right. They never overlap.
    std::vector<Token> const& tokens() const noexcept { return tokens_; }

    /// Appends, for each token in turn, the first place in `text` that has its placeholder and that no earlier token
    /// took; nothing when all such places are taken. Empties `rebuilt` when a placeholder occurs nowhere.
    void rebuildTokenListFor(WispenString<wchar_t> const& text, Delimiters const& delimiters,
                             std::vector<Token>& rebuilt) const;

    /// Whether each placeholder occurs in `text`, in whatever order.
    [[nodiscard]] bool canSetDisplayStringTo(WispenString<wchar_t> const& text, Delimiters delimiters) const;

    /// False, with nothing changed, unless `canSetDisplayStringTo`.
    bool setDisplayString(WispenString<wchar_t> const& text, Delimiters delimiters);

    /// The display string as a string file holds it. Whichever quotation marks a placeholder had, it gets single ones.
    [[nodiscard]] WispenString<wchar_t> getPersistableString() const;

private:
    /// Turns the stored placeholder between these positions of the display string into its display form.
    Token showPlaceholder(unsigned start, unsigned end);

    WispenString<wchar_t> placeholderOf(Token const& token, Delimiters const& delimiters) const;

    ResourceStringItem item_;
    WispenString<wchar_t> displayString_;
    std::vector<Token> tokens_;
};

}  // namespace Qv::Localisation
