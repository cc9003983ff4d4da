#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/platform/base/Export.h"

#include <memory>

/// Splits a copy of a text into its runs of characters that aren't delimiters, so no token is empty.
///
///     for (char const* word : tokeniser(line, " \t"))
///         use(word);
///
/// The tokens live as long as the tokeniser.
class RUV_EXPORT tokeniser {
public:
    /// There are no tokens when the text is null, or when there is no memory for its copy.
    tokeniser(char const* text, char const* delimiters);

    tokeniser(tokeniser const&) = delete;
    tokeniser& operator=(tokeniser const&) = delete;

    int size() const noexcept { return static_cast<int>(tokens_.size()); }
    bool empty() const noexcept { return tokens_.empty(); }

    /// The smallest multiple of 10 above `size()`.
    int capacity() const noexcept { return static_cast<int>(tokens_.capacity()); }

    /// Null past the last token.
    char const* operator[](unsigned index) const noexcept { return index < tokens_.size() ? tokens_[index] : nullptr; }

    auto begin() const noexcept { return tokens_.begin(); }
    auto end() const noexcept { return tokens_.end(); }

    /// Each token in turn, from the first, and then null.
    char const* next() noexcept { return cursor_ < tokens_.size() ? tokens_[cursor_++] : nullptr; }

private:
    std::unique_ptr<char[]> text_;
    StdVector<char const*> tokens_;
    unsigned cursor_ = 0;
};

/// Walks the tokens of the caller's text, and writes a terminator after each. Owns nothing: the text and the delimiters
/// must outlive it.
///
/// Unlike `tokeniser`, it gives one empty token for an empty text, and one after delimiters that end the text.
class RUV_EXPORT tokeniser2 {
public:
    /// Makes the first token current.
    tokeniser2(char* text, char const* delimiters) noexcept;

    /// Null after the last token.
    char* current() const noexcept { return current_; }

    /// Moves on, and returns the new current token.
    char* next() noexcept;

private:
    char const* delimiters_;
    char* current_ = nullptr;
    char* rest_;  // Null once the last token has been reached.
};
