/*
 * Gives each set one bit in a shared table of 256 bytes, so that a test is one look-up and one
 * mask. The table and the built-in sets are computed at compile time. A set made at run time takes
 * the next bit from the shared counter and adds its members to the same table.
 */
#include "ruv/misc/core/isset.h"

#include "ruv/misc/core/DebugText.h"

#include <climits>
#include <string_view>

#undef isset

namespace {

using Table = decltype(isset::all);

constexpr int kMaxSets = CHAR_BIT;

enum eBuiltInBit { kWordBreak, kLineBreak, kParaBreak, kWhite, kSoft, kOdd, kFindBreak, kBuiltInCount };

constexpr void addMembers(Table& table, int bit, std::string_view members)
{
    // The members are read as unsigned, since a byte such as 0xB2 would be a negative index where
    // char is signed.
    for (unsigned char const member : members)
        table[member] |= 1u << bit;
}

constexpr Table builtInTable()
{
    Table table{};
    addMembers(table, kWordBreak, "\n\xB2\xFF\f \t-/\\");
    addMembers(table, kLineBreak, "\n\xB2\xFF\f");
    addMembers(table, kParaBreak, "\n\xFF\f");
    addMembers(table, kWhite, " \t");
    addMembers(table, kSoft, "\xB2");
    addMembers(table, kOdd, "\n\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7");
    addMembers(table, kFindBreak, " \n\t\r\xFF\"'|,.;:/?[]{}()!-+=*\\$%^&#~");
    return table;
}

}  // namespace

/// Makes the built-in sets at compile time, so that no static constructor can run before them.
struct BuiltInSets {
    static constexpr isset withBit(eBuiltInBit bit)
    {
        isset set;
        set.mask_ = 1u << bit;
        return set;
    }
};

constinit Table isset::all = builtInTable();
constinit int isset::used = kBuiltInCount;

constinit isset const iswordbreak = BuiltInSets::withBit(kWordBreak);
constinit isset const islinebreak = BuiltInSets::withBit(kLineBreak);
constinit isset const isparabreak = BuiltInSets::withBit(kParaBreak);
constinit isset const iswhite = BuiltInSets::withBit(kWhite);
constinit isset const issoft = BuiltInSets::withBit(kSoft);
constinit isset const isodd = BuiltInSets::withBit(kOdd);
constinit isset const isfindbreak = BuiltInSets::withBit(kFindBreak);

isset::isset(char const* members)
{
    // The counter starts at 7, so one more set fits, with mask 0x80. The next one finds 8 and
    // keeps mask 0, which no byte matches.
    if (used >= kMaxSets) {
        dazu_printf("More than 8 isxxx tests in use:  rewrite\n");
        return;
    }
    int const bit = used++;
    mask_ = 1u << bit;
    addMembers(all, bit, members ? members : "");
}
