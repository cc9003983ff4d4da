#pragma once

#include <cstdint>
#include <string_view>

namespace Qv::detail {

/// Reads the fields of a text one after another, as `sscanf` would, but no number or word can overflow, the locale
/// plays no part and nothing is allocated. Each reader says whether its field was there. The text must outlive it.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) noexcept : rest_(text) {}

    /// Null counts as the empty text.
    explicit FieldScanner(char const* text) noexcept : rest_(text ? text : "") {}

    /// As "%d": white space, a sign and digits. Saturates.
    bool number(std::int32_t& value) noexcept;

    /// The same, but it saturates only at ±2^32, so that a number which 32 bits can't hold is seen to be one.
    bool wideNumber(std::int64_t& value) noexcept;

    /// Three numbers with `separator` between them, as in "12:30:00".
    bool threeNumbers(std::int32_t& first, std::int32_t& second, std::int32_t& third, char separator) noexcept;

    /// One digit or more, up to `limit`, with nothing before them. Saturates.
    bool digits(std::int32_t& value, std::size_t limit = std::string_view::npos) noexcept;

    /// As "%s": white space, then all up to the next white space.
    bool word(std::string_view& value) noexcept;

    /// As "%c".
    bool character(char& value) noexcept;

    /// Moves on only when the next character is `expected`.
    bool skip(char expected) noexcept;

    void skipWhiteSpace() noexcept;

    std::string_view rest() const noexcept { return rest_; }

private:
    bool magnitude(std::int64_t& value, std::size_t limit) noexcept;

    std::string_view rest_;
};

}  // namespace Qv::detail
