#pragma once

#include "ruv/platform/base/Export.h"

#include <array>

// <sys/param.h> has a macro of this name. It takes arguments, so only `isset(` is affected: name your sets.
#pragma push_macro("isset")
#undef isset

/// A set of bytes, tested with one look into a table that all sets share.
///
/// The table has room for eight sets in the whole process, and the seven below are always there, even during static
/// initialisation. Any thread may test a set, but making one isn't synchronised with anything.
class RUV_EXPORT isset {
public:
    /// When the table is full, the set stays empty, and the debug window says so.
    explicit isset(char const* members);

    /// Non-zero for a member.
    int operator()(unsigned char byte) const noexcept { return static_cast<int>(all[byte] & mask_); }

    /// For each byte, one bit for each set that holds it.
    static std::array<unsigned char, 256> all;

    /// How many sets have a bit.
    static int used;

private:
    friend struct BuiltInSets;

    constexpr isset() noexcept = default;

    unsigned mask_ = 0;
};

#pragma pop_macro("isset")

// In the text editor's buffer, 0xB2 is a soft line break, and 0xFF ends a paragraph as a line feed does.

/// Line breaks, blank, tab, '-', '/' and the backslash.
RUV_EXPORT extern isset const iswordbreak;

/// Paragraph breaks and 0xB2.
RUV_EXPORT extern isset const islinebreak;

/// Line feed, form feed and 0xFF.
RUV_EXPORT extern isset const isparabreak;

/// Blank and tab.
RUV_EXPORT extern isset const iswhite;

/// 0xB2.
RUV_EXPORT extern isset const issoft;

/// Line feed and 0xB0 to 0xB7.
RUV_EXPORT extern isset const isodd;

/// What ends a word in a whole-word search: blank, tab, line feed, carriage return, 0xFF, and ASCII punctuation other
/// than '<', '>', '@', '_' and '`'.
RUV_EXPORT extern isset const isfindbreak;
