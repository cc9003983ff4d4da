/*
 * Checks the string table, which numbers and rewords entries from files, and the parsed form of
 * one text, which shows stored $F$ placeholders as <F> for editing. Table tests write a small
 * file, load or merge it and compare a flat listing. The parser tests go from stored to shown text
 * and back, since an edit must not lose a placeholder or its quotes.
 */
#include "ruv/misc/config/StringTable.h"

#include "ruv/misc/config/ParsedResourceString.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

using namespace Qv::Localisation;

namespace {

using Tokens = std::vector<ParsedResourceString::Token>;

WispenString<wchar_t> fileHolding(std::string_view text)
{
    // The same path is used each time, so a new call overwrites the earlier file; a test has to
    // load or merge one before it asks for the next.
    return support::writeFile(support::scratchPath(L"words.txt"), text);
}

/// "id:name:display:base|" for each entry.
std::string listing(StringTable const& table)
{
    std::string text;
    for (auto const& [id, item] : table) {
        auto const fields = item.name + ':' + toUTF8(item.displayText) + ':' + toUTF8(item.baseText);
        text += std::to_string(static_cast<int>(id)) + ':' + fields.c_str() + '|';
    }
    return text;
}

ParsedResourceString parsed(wchar_t const* text)
{
    // Display and base text are the same here, so the edits below start from one known wording.
    return ParsedResourceString({"IDS_A", text, text});
}

TEST(StringTable, NumbersEntriesAndIgnoresAllElse)
{
    // A valid "next" line has a word and a number and sets the next id; malformed ones leave the
    // earlier number in force, as the 5 shows. A text starts right after the first '=', so later
    // signs and leading blanks belong to it. Numbering back to 0 replaces IDS_A by IDS_C. After
    // 2147483647 the id wraps to -2147483648, which the listing puts first.
    std::pair<std::string, std::string> const cases[] = {
        {"\xEF\xBB\xBFIDS_A=\xC3\xA9\r\nnext IDS_X 100\nErr_B=a=b\\n\nOsErr_C= c",
         "0:IDS_A:\xC3\xA9:\xC3\xA9|100:Err_B:a=b\\n:a=b\\n|101:OsErr_C: c: c|"},
        {"next X 5\nnext word\nnext 9\nnext \nnext X y\n next X 9\nNext X 9\nIDS_A=a", "5:IDS_A:a:a|"},
        {"\n \t\n IDS_A=a\nids_B=b\n# IDS_C=c\nIDS_D\nIDS_E=", "0:IDS_D::|1:IDS_E::|"},
        {"IDS_A=a\nIDS_B=b\nnext X 0\nIDS_C=c", "0:IDS_C:c:c|1:IDS_B:b:b|"},
        {"next  " + std::string(100'000, 'w') + "\t-1 more\nIDS_A=a\nIDS_B=b", "-1:IDS_A:a:a|0:IDS_B:b:b|"},
        {"next X 2147483647\nIDS_A=a\nIDS_B=b", "-2147483648:IDS_B:b:b|2147483647:IDS_A:a:a|"},
        {"", ""},
    };
    // One table serves the cases in turn, so load() has to discard the earlier entries; the empty
    // file at the end leaves none.
    StringTable table;
    for (auto const& [file, expected] : cases) {
        table.load(fileHolding(file));
        EXPECT_EQ(listing(table), expected);
    }
}

TEST(StringTable, MergingRewordsKnownNamesOnly)
{
    StringTable table(fileHolding("IDS_A=a\nIDS_B=b\nIDS_A=twin"));
    // New names, "next" lines and other letter case have no effect. A repeated name goes to the
    // entry with the lowest id, so the twin at 2 keeps its text, and the last wording wins. With
    // false the base text stays "a".
    table.merge(fileHolding("next X 7\nIDS_New=n\nIDS_B\nids_b=x\nIDS_A=first\nIDS_A=last"), false);
    EXPECT_EQ(listing(table), "0:IDS_A:last:a|1:IDS_B:b:b|2:IDS_A:twin:twin|");

    // With true the base text changes too, and an empty text is accepted. The missing file that
    // follows changes nothing.
    table.merge(fileHolding("IDS_B="), true);
    table.merge(support::scratchPath(L"missing"), true);
    EXPECT_EQ(listing(table), "0:IDS_A:last:a|1:IDS_B::|2:IDS_A:twin:twin|");
}

TEST(StringTable, RefusesATextThatDropsAPlaceholder)
{
    support::CapturedLog log;
    StringTable table(fileHolding("IDS_A=Open '$FILE$'"));
    // The quotes around a placeholder may go; the placeholder itself may not.
    table.merge(fileHolding("IDS_A=Ouvrir $FILE$"), false);
    EXPECT_EQ(log.take(), "");

    auto const path = fileHolding("IDS_A=Ouvrir %s");
    // The refused text is logged and the display text stays. The base still takes over the display
    // text in force, so it changes from "Open '$FILE$'" to "Ouvrir $FILE$".
    table.merge(path, true);
    EXPECT_EQ(listing(table), "0:IDS_A:Ouvrir $FILE$:Ouvrir $FILE$|");
    EXPECT_EQ(log.take(), ("StringTable::merge( " + toUTF8(path) + " ) : Invalid text (Ouvrir %s)\n").c_str());
}

TEST(ParsedResourceString, ShowsPlaceholdersAndStoresThemAgain)
{
    struct Case {
        wchar_t const* stored;
        wchar_t const* shown;
        Tokens tokens;
        // Unless a case gives another text, storing again must restore the original.
        wchar_t const* storedAgain = stored;
    };
    // A token holds the first and last position in the shown text and whether it was quoted: in
    // "Open <F>" the brackets are at 5 and 7. Double or mixed quotes are stored again as single
    // ones, and a quote serves one placeholder only. An odd number of dollar signs means that the
    // text has no placeholders.
    Case const cases[] = {
        {L"Open '$F$'", L"Open <F>", {{5, 7, true}}},
        {L"\"$A$' $B$ \"$C$\".", L"<A> <B> <C>.", {{0, 2, true}, {4, 6, false}, {8, 10, true}}, L"'$A$' $B$ '$C$'."},
        {L"$A$'$$'$B$'", L"<A><><B>'", {{0, 2, false}, {3, 4, true}, {5, 7, false}}},
        {L"'$A$", L"'<A>", {{1, 3, false}}},
        {L"$A$ costs 5$", L"$A$ costs 5$", {}},
        {L"", L"", {}},
    };
    for (auto const& c : cases) {
        auto const text = parsed(c.stored);
        EXPECT_EQ(text.displayString(), c.shown);
        EXPECT_EQ(text.tokens(), c.tokens);
        EXPECT_EQ(text.getPersistableString(), c.storedAgain);
    }
}

TEST(ParsedResourceString, AnEditMustKeepEachPlaceholder)
{
    struct Case {
        wchar_t const* stored;
        wchar_t const* edit;
        bool accepted;
        wchar_t const* storedAgain;
    };
    // Placeholders may move and take their quotes along; unknown names stay plain text. With two
    // uses of A the quotes are given out in order and a third <A> is plain, yet one use is enough
    // to be accepted. Placeholders typed with dollar signs do not count as kept. A refused edit
    // leaves the stored text alone.
    Case const cases[] = {
        {L"'$A$' to $B$", L"<B> from <A> <C>", true, L"$B$ from '$A$' <C>"},
        {L"'$A$' to $B$", L"only <A>", false, L"'$A$' to $B$"},
        {L"'$A$' to $B$", L"$A$ $B$", false, L"'$A$' to $B$"},
        {L"$A$", L"", false, L"$A$"},
        {L"$A$ and 5$", L"", true, L""},
        {L"'$A$' or $A$", L"<A>, <A>, <A>", true, L"'$A$', $A$, <A>"},
        {L"'$A$' or '$A$'", L"just <A>", true, L"just '$A$'"},
    };
    for (auto const& c : cases) {
        auto text = parsed(c.stored);
        EXPECT_EQ(text.canSetDisplayStringTo(c.edit, ParsedResourceString::kDisplayDelimiters), c.accepted) << c.edit;
        EXPECT_EQ(text.setDisplayString(c.edit, ParsedResourceString::kDisplayDelimiters), c.accepted) << c.edit;
        EXPECT_EQ(text.getPersistableString(), c.storedAgain);
    }
}

TEST(ParsedResourceString, RebuiltTokensAreAppendedAndNeverOverlap)
{
    auto const text = parsed(L"'$A$' $B$");
    // An entry that is already there must survive. A takes positions 0 to 2, so the dollar sign at
    // 2 cannot also open $B$, and B is found at 6 to 8. The quoted flag comes from the parsed
    // text, not from the one searched.
    Tokens tokens = {{0, 2, false}};
    text.rebuildTokenListFor(L"$A$B$ $B$", ParsedResourceString::kStoredDelimiters, tokens);
    EXPECT_EQ(tokens, (Tokens{{0, 2, false}, {0, 2, true}, {6, 8, false}}));

    // B is missing here, so the whole list is emptied, the earlier entries included.
    text.rebuildTokenListFor(L"$A$", ParsedResourceString::kStoredDelimiters, tokens);
    EXPECT_TRUE(tokens.empty());
}

}  // namespace
