#include "ruv/misc/config/EditorPreferences.h"

#include "ruv/misc/config/PrefVal.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "tests/support/Test.h"

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using Text = WispenString<char>;
using Names = std::vector<std::string>;

Text stored(char const* name)
{
    return UserConfig().getValue(name, "absent", "EditorPreferences");
}

template <class T>
void expectStoredAs(T const& value, char const* text, T const& other)
{
    SCOPED_TRACE(text);
    EXPECT_EQ(prefs().getPreference("never set", value), value);
    prefs().setPreference("N", value);
    EXPECT_EQ(stored("N"), text);
    EXPECT_EQ(prefs().getPreference("N", other), value);
}

template <class T>
T readAs(char const* text, T const& fallback)
{
    prefs().setPreference("N", text);
    return prefs().getPreference("N", fallback);
}

Qv::Ptr<Qv::Guard> listen(char const* name, Names& heard)
{
    auto const record = [&heard](NotifyMsg const& message) {
        EXPECT_EQ(NotifyMsgTypeDictionary::instance().msgTypeName(message.type()),
                  "EditorPreferences:" + message.text());
        EXPECT_FALSE(message.payload());
        heard.push_back((message.text() + '=' + stored(message)).c_str());
        return 0;
    };
    return prefs().addListener(new FunctionCallback<NotifyMsg>(record), name);
}

TEST(EditorPreferences, StoresEachTypeAsTextAndReadsItBack)
{
    expectStoredAs<Text>("a b", "a b", "other");
    expectStoredAs<WispenString<wchar_t>>(L"caf\u00e9", "caf\xc3\xa9", L"other");
    expectStoredAs(-7, "-7", 1);
    expectStoredAs(-5'000'000'000L, "-5000000000", 1L);
    expectStoredAs(true, "true", false);
    expectStoredAs(false, "false", true);
    expectStoredAs(0.1, "0.1", 1.0);
    expectStoredAs(XY<int>(3, -4), "(3,-4)", XY<int>());

    prefs().setPreference("N", L"literal");
    EXPECT_EQ(prefs().getPreference("N", L""), L"literal");
    EXPECT_EQ(prefs().getPreference("N", ""), "literal");
}

TEST(EditorPreferences, ReadsTextOfAnotherShapeByTheRulesOfItsType)
{
    for (char const* text : {"yes", "TRUE", "1", ""})
        EXPECT_FALSE(readAs(text, true)) << text;
    EXPECT_EQ(readAs("0x20", 7), 32);
    EXPECT_EQ(readAs("junk", 7), 0);
    EXPECT_EQ(readAs("junk", 2.5), 0.0);
    EXPECT_EQ(readAs("junk", 5L), 5);
    EXPECT_EQ(readAs("", 5L), 5);

    XY<int> const fallback(9, 9);
    for (char const* text : {"(1,2)", "( 1 , 2 )", "(1,,2)", ",(1,2,", "(1,2"})
        EXPECT_EQ(readAs(text, fallback), XY<int>(1, 2)) << text;
    for (char const* text : {"1,2", "(1,2,3)", "(1)", " (1,2)", ",", ""})
        EXPECT_EQ(readAs(text, fallback), XY<int>(-12345, -12345)) << text;
}

TEST(EditorPreferences, ListsItsOwnSectionAndRemovesAllButEmptyValues)
{
    UserConfig().setValue("elsewhere", 1);
    prefs().setPreference("empty", "");
    prefs().setPreference("gone", 1);
    prefs().setPreference("kept", 2);
    prefs().removePreference("empty");
    prefs().removePreference("gone");

    StdVector<iSettings::NameValuePair> pairs;
    prefs().getAVPairs(pairs);
    EXPECT_EQ(pairs, (StdVector<iSettings::NameValuePair>{{"empty", ""}, {"kept", "2"}}));

    Vector<Text> names;
    Vector<Text> values;
    prefs().getAVPairs(names, values);
    prefs().getAVPairs(names, values);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[3], "kept");
    EXPECT_EQ(values[3], "2");
}

TEST(EditorPreferences, EachShutdownDropsTheListenersAndKeepsTheValues)
{
    PrefVal<int> value("A", 0, true);
    for (int run : {1, 2}) {
        Names heard;
        auto const guard = listen("", heard);
        Shutdown::addCallback([&](auto) { value = 799; }, 799);
        Shutdown::addCallback([&](auto) { value = run; }, 801);
        Shutdown::executeCallbacks(Shutdown::eExitType::abnormal);
        EXPECT_EQ(heard, Names{"A=799"});
        EXPECT_EQ(prefs().getPreference("A", 0), run);
    }
}

TEST(EditorPreferences, ThreadsThatAskFirstShareOneObject)
{
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<EditorPreferences*> seen(kThreads);
    std::vector<std::thread> threads;
    for (auto& place : seen) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            place = &prefs();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(seen, std::vector(kThreads, &prefs()));
}

TEST(PrefVal, LoadsOnFirstUseAndNeverAgain)
{
    PrefVal<int> const number("N", 4, false);
    prefs().setPreference("N", 9);
    EXPECT_TRUE(number == 9);
    prefs().setPreference("N", 11);
    EXPECT_EQ(static_cast<int>(number), 9);

    PrefVal<double> written("N", 0.5, false);
    written = 1.5;
    EXPECT_EQ(stored("N"), "1.5");
    prefs().setPreference("N", "yes");
    EXPECT_EQ(written.getValue(), 1.5);

    EXPECT_FALSE(PrefVal<bool>("N", true, false).getValue());
    EXPECT_TRUE(PrefVal<Text>("never set", "default", false) == "default");
}

TEST(PrefVal, AnnouncesEveryWriteAfterStoringItWhenAskedTo)
{
    Names all;
    Names onlyA;
    auto const allGuard = listen("", all);
    auto aGuard = listen("A", onlyA);

    PrefVal<int> a("A", 0, true);
    a = 1;
    a.setValue(1);
    PrefVal<Text>("B", "", true) = "b";
    PrefVal<int>("A", 0, false) = 2;
    prefs().setPreference("A", 3);
    aGuard = nullptr;
    a = 4;

    EXPECT_EQ(all, (Names{"A=1", "A=1", "B=b", "A=4"}));
    EXPECT_EQ(onlyA, (Names{"A=1", "A=1"}));
}

}  // namespace
