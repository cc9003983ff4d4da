/*
 * Runs the localisation functions against real word files: a test writes the files it needs into
 * the folders the code searches, then asks for texts, a language or a list of languages. The
 * helpers return file paths and flatten a table into one line, so one comparison covers an entry's
 * display text, its base text and the order. The loaded table, the current language and its stored
 * preference live outside the fixture, so the order of writing, requesting and reloading decides
 * what a test sees.
 */
#include "ruv/misc/config/Localisation.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/core/ExceptionCount.h"
#include "ruv/misc/files/QvPaths.h"
#include "tests/support/ScratchSharedData.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <csignal>
#include <thread>

using namespace Qv::Localisation;

namespace {

constexpr auto kUser = iSettings::eType::user;
constexpr auto kShared = iSettings::eType::global;

class Localisation : public testing::Test {
protected:
    static void writeStrings(std::string_view text) { support::writeFile(getDefaultLanguage().file, text); }

    // Hands back the path as written, which tests compare with the file of a Language or with the
    // stored preference.
    static WispenString<wchar_t> writeWords(iSettings::eType folder, wchar_t const* name, std::string_view text = {})
    {
        return support::writeFile(getPrefsDirectory(folder) + name, text);
    }

    /// "display/base " for each entry.
    static WispenString<wchar_t> texts(StringTable const& table)
    {
        WispenString<wchar_t> all;
        for (auto const& [id, item] : table)
            all += item.displayText + L'/' + item.baseText + L' ';
        return all;
    }

    static WispenString<wchar_t> storedLanguage() { return prefs().getPreference("Language", L"absent"); }

private:
    // GoogleTest builds a new fixture for each test, so this member exists before the test body
    // starts and ends after it.
    support::ScratchSharedData sharedData_;
};

TEST_F(Localisation, LaterFilesRewordEarlierOnes)
{
    // Ids count up from 0, so IDS_C is the ResId{2} requested below.
    writeStrings("IDS_A=a\nIDS_B=b\nIDS_C=c\nIDS_D=d");
    writeWords(kShared, L"Rewording.txt", "IDS_B=shared\nIDS_C=shared\nIDS_D=shared");
    writeWords(kUser, L"English.addendum.QvWords", "IDS_A=mine");
    writeWords(kUser, L"French.addendum.QvWords", "IDS_D=mien");
    auto const french = writeWords(kShared, L"French.QvWords", "IDS_C=fr\nIDS_D=fr");
    auto const inEnglish = L"mine/a shared/shared shared/shared shared/shared ";
    EXPECT_EQ(texts(getStringTable()), inEnglish);

    // Resolved while English is current, so it keeps "shared" after the switch, whereas a new
    // request for the same id gives "fr".
    UIString const resolvedBefore(ResId{2});
    resolvedBefore.resolve();
    // IDS_A loses the English addendum, IDS_C shows the language file winning over Rewording.txt,
    // and IDS_D takes "mien" on top of the base "fr". The name passed in is ignored: the current
    // language is named after its file.
    EXPECT_EQ(texts(useLanguage({L"Any name", french})), L"a/a shared/shared fr/fr mien/fr ");
    EXPECT_EQ(storedLanguage(), french);
    EXPECT_EQ(getCurrentLanguage().name, L"French");
    EXPECT_EQ(resourceStrW(ResId{2}), L"fr");
    EXPECT_EQ(resolvedBefore.resolve(), L"shared");

    EXPECT_EQ(texts(useLanguage(getDefaultLanguage())), inEnglish);
    // The default language is stored as an empty text, not as its path.
    EXPECT_EQ(storedLanguage(), L"");
}

TEST_F(Localisation, FilesAreReadAgainOnlyOnReload)
{
    writeStrings("IDS_A=old\nIDS_B=gone");
    EXPECT_EQ(resourceStrW(ResId{0}), L"old");
    // The request above has loaded the table, so this change stays unseen until the reload, which
    // also drops IDS_B.
    writeStrings("IDS_A=new");
    EXPECT_EQ(texts(getStringTableInternal()), L"old/old gone/gone ");
    EXPECT_EQ(texts(reloadStringTable()), L"new/new ");
}

TEST_F(Localisation, MissingStringsStopTheFirstRequestThatNeedsThem)
{
    // With the unchanged style the null id is answered without a table; with the default style the
    // same id needs one and stops the program.
    EXPECT_EQ(resourceStrW(ResId::none, ResStrFmt::unchanged), L"");
    EXPECT_EQ(UIString().resolve(), L"");
    // The death test runs its statement in a child process, so the abort leaves this process
    // running and still without a table.
    EXPECT_EXIT(static_cast<void>(resourceStrW(ResId::none)), testing::KilledBySignal(SIGABRT),
                "Unable to find 'strings.txt'");

    countException();  // From now on the stop returns.
    EXPECT_EQ(resourceStrW(ResId{0}), L"NOT FOUND!");
    // A failed load is not remembered: once the file exists, the next request finds the text
    // without a reload.
    writeStrings("IDS_A=a");
    EXPECT_EQ(resourceStrW(ResId{0}), L"a");
}

TEST_F(Localisation, ReadersAlwaysSeeAWholeTable)
{
    writeStrings("IDS_A=a");
    // The threads join when the vector is destroyed, which is before the fixture goes.
    std::vector<std::jthread> threads;
    for (int reader = 0; reader < 3; ++reader) {
        threads.emplace_back([] {
            for (int i = 0; i < 5000; ++i)
                ASSERT_EQ(resourceStrW(ResId{0}), L"a");
        });
    }
    for (int i = 0; i < 50; ++i)
        reloadStringTable();
}

TEST_F(Localisation, OffersLanguagesInNaturalOrder)
{
    EXPECT_EQ(getSupportedLanguages(), std::vector{getDefaultLanguage()});

    auto const lang10 = writeWords(kShared, L"Lang10.QvWords");
    auto const lang2 = writeWords(kUser, L"Lang2.QvWords");
    auto const german = writeWords(kShared, L"German.QvWords");
    auto const sharedAddendum = writeWords(kShared, L"French.addendum.QvWords");
    auto const english = writeWords(kUser, L"english.QvWords");
    // None of these may add a language: the first differs from the shared German file in case
    // alone, then come an addendum in the user's folder, a wrong extension and a directory.
    for (auto const* name : {L"german.QvWords", L"Dutch.addendum.QvWords", L"Notes.txt", L"Folder.QvWords/file"})
        writeWords(kUser, name);

    using Offered = std::vector<std::pair<WispenString<wchar_t>, WispenString<wchar_t>>>;
    Offered offered;
    for (auto const& language : getSupportedLanguages())
        offered.emplace_back(language.name, language.file);
    // The user's english file takes the place of the default language. An addendum in the shared
    // folder is offered like any other language, and Lang2 precedes Lang10 because digits compare
    // as numbers.
    EXPECT_EQ(offered, (Offered{{L"english", english},
                                {L"French.addendum", sharedAddendum},
                                {L"German", german},
                                {L"Lang2", lang2},
                                {L"Lang10", lang10}}));
}

TEST_F(Localisation, NamesAddendaAfterTheLanguage)
{
    // The default language is recognised by its file, so even an empty name leads to the English
    // addendum.
    Language const renamedDefault(L"", getDefaultLanguage().file);
    EXPECT_EQ(getLanguageAddendumFile(renamedDefault, kUser), getPrefsDirectory(kUser) + L"English.addendum.QvWords");
    EXPECT_EQ(getLanguageAddendumFile({L"Dutch", L"/x"}, kShared),
              getPrefsDirectory(kShared) + L"Dutch.addendum.QvWords");
    // Without a name, and with a file that is not the default one, there is nothing to build a
    // path from.
    EXPECT_EQ(getLanguageAddendumFile({L"", L"/x"}, kUser), L"");
}

}  // namespace
