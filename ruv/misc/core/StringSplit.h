#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Qv {

/// Bits for the `options` of the functions below.
enum eSplitOption : unsigned {
    /// No piece is made between two adjacent separators.
    kDropEmptyPieces = 1,
    /// A separator between double quotes is ordinary text. A quote after a backslash doesn't count.
    kRespectQuotes = 2,
    /// Each piece keeps the separator that ends it.
    kKeepSeparators = 4,
};

template <class T>
struct IsMatchingChar {
    constexpr explicit IsMatchingChar(T wanted) : character(wanted) {}
    constexpr bool operator()(T other) const { return other == character; }

    T character;
};

/// Appends the index of each separator in `text` to `positions`.
template <class S, class P>
void findSeparators(S const& text, P isSeparator, std::vector<unsigned>& positions, unsigned options)
{
    bool quoted = false;
    for (unsigned i = 0; i < text.size(); ++i) {
        bool const isQuote = text[i] == '"';
        if (isSeparator(text[i])) {
            if (!quoted || isQuote || !(options & kRespectQuotes))
                positions.push_back(i);
        } else if (isQuote && (i == 0 || text[i - 1] != '\\')) {
            quoted = !quoted;
        }
    }
}

/// Appends `source.substr(pos, count)` to `output`.
template <class S>
void pushSubString(StdVector<S>& output, S const& source, unsigned pos, unsigned count)
{
    output.push_back(source.substr(pos, count));
}

/// Collects pieces of one string in a vector. Both must outlive it.
template <class S>
class SplitOutputBuilder {
public:
    SplitOutputBuilder(StdVector<S>& output, S const& source) : output_(&output), source_(&source) {}

    void operator()(unsigned pos, unsigned count) const { pushSubString(*output_, *source_, pos, count); }

private:
    StdVector<S>* output_;
    S const* source_;
};

/// Calls `builder(pos, count)` for each piece between the separators at `positions`, which ascend and aren't empty.
///
/// Whatever the options, there is no piece before a leading separator or after a trailing one, except that a text
/// which is one separator gives one piece.
template <class S, class B>
void convertIndicesToSubStrings(S const& text, std::vector<unsigned> const& positions, B& builder, unsigned options)
{
    if (positions.empty())
        return;
    unsigned const kept = (options & kKeepSeparators) ? 1 : 0;

    if (positions.front() != 0 || text.size() == 1)
        builder(0, positions.front() + kept);

    for (std::size_t i = 1; i < positions.size(); ++i) {
        unsigned const start = positions[i - 1] + 1;
        if (start != positions[i] || !(options & kDropEmptyPieces))
            builder(start, positions[i] - start + kept);
    }

    if (unsigned const start = positions.back() + 1; start != text.size())
        builder(start, text.size() - start);
}

/// Appends the pieces of `text` to `output`, as `convertIndicesToSubStrings` cuts them. A text without a separator is
/// one piece, even when it is empty.
template <class T>
void split(WispenString<T> const& text, std::type_identity_t<T> separator, StdVector<WispenString<T>>& output,
           unsigned options)
{
    WispenString<T> const source = text;  // `text` may be an element of `output`, and move as that grows.
    std::vector<unsigned> positions;
    findSeparators(source, IsMatchingChar<T>(separator), positions, options);
    if (positions.empty()) {
        output.push_back(source);
        return;
    }
    SplitOutputBuilder builder(output, source);
    convertIndicesToSubStrings(source, positions, builder, options);
}

}  // namespace Qv
