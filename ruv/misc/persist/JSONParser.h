#pragma once

#include "ruv/misc/persist/JSONElement.h"
#include "ruv/platform/base/Export.h"

class iMemHolder;

namespace JSON {

/// The tree of a UTF-8 text: its first object or array, or else an element that holds its bare strings and numbers.
/// Null when it has none of these (a bare `true` isn't enough), or when an object or array is damaged or left open.
///
/// Any text is safe to parse, at any depth of nesting and on any thread. The parser is tolerant, and stored documents
/// rely on that: colons and commas may be missing or surplus, either kind of bracket closes the other, a backslash may
/// stand before any character, and stray text may follow the document. A byte-order mark is not accepted.
///
/// A null, "null" and "" all read as the empty string, while the name "" reads as "null". NULs are dropped from
/// strings.
[[nodiscard]] RUV_EXPORT Qv::Ptr<Element> parse(WispenString<char> const& text);
[[nodiscard]] RUV_EXPORT Qv::Ptr<Element> parse(WispenString<wchar_t> const& text);

/// Parses the used bytes. Null for a null holder.
[[nodiscard]] RUV_EXPORT Qv::Ptr<Element> parse(Qv::Ptr<iMemHolder> const& bytes);

/// Null also when the file can't be read.
[[nodiscard]] RUV_EXPORT Qv::Ptr<Element> parseFile(WispenString<wchar_t> const& path);

/// One run of `parse`, for a caller who also wants to know whether the text was sound.
class RUV_EXPORT Parser {
public:
    /// Parses at once. The text needs no terminator, and isn't kept.
    Parser(char const* text, unsigned length);

    [[nodiscard]] Qv::Ptr<Element> const& result() const noexcept { return result_; }

    /// Whether the text was found faulty. There may be a result even so, when the fault lies outside all brackets.
    [[nodiscard]] bool failed() const noexcept { return failed_; }

    /// Whether a number may start, or go on, with this character. A '+' counts only directly after an exponent's 'e'.
    [[nodiscard]] static constexpr bool isNumericChar(char c) noexcept
    {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

private:
    Qv::Ptr<Element> result_;
    bool failed_ = false;
};

}  // namespace JSON
