/*
 * Builds command lines in memory and checks the built-in options, the usage check and the split
 * between option values and plain arguments. The option list links them: until usage() receives
 * it, a word after an option counts as a plain argument. The tests therefore depend on the order
 * of usage(), init() and the lookups.
 */
#include "ruv/misc/config/StartEnv.h"

#include "tests/support/Test.h"

namespace {

using Arguments = std::vector<wchar_t const*>;

constexpr wchar_t kOptionList[] = L"[-o <file>] [-quiet] input";

// Puts the program name at index 0. The vector ends with this call, so the tests rely on StartEnv
// keeping its own copy of the pointers; the words are literals and outlive it.
StartEnv commandLine(Arguments arguments)
{
    arguments.insert(arguments.begin(), L"tool");
    return {static_cast<int>(arguments.size()), arguments.data()};
}

TEST(StartEnv, AppliesThePreOptionsAtEachInit)
{
    struct Case {
        Arguments arguments;
        bool debug, verbose;
    };
    // -d turns on verbose mode as well and is found after a plain argument. Options do not
    // combine, so -dv sets neither mode.
    for (Case const& c : {Case{{L"x", L"-d"}, true, true}, Case{{L"-v"}, false, true}, Case{{L"-dv"}, false, false}}) {
        StartEnv env = commandLine(c.arguments);
        // Starting from the opposite values shows that init() sets both modes, to false as well as
        // to true.
        env.debugMode(!c.debug);
        env.verboseMode(!c.verbose);
        env.init();
        EXPECT_EQ(env.debugMode(), c.debug);
        EXPECT_EQ(env.verboseMode(), c.verbose);
    }
}

TEST(StartEnv, IsTheProgramsFromInitUntilItsOwnEnd)
{
    {
        StartEnv env = commandLine({});
        EXPECT_EQ(StartEnv::programEnv(), nullptr);
        // This one becomes the program's environment and ends with the statement, so the next
        // init() has to take the place over.
        commandLine({}).init();
        env.init();
        // Never initialised, so its end must not clear the entry that belongs to env.
        commandLine({});
        EXPECT_EQ(StartEnv::programEnv(), &env);
    }
    EXPECT_EQ(StartEnv::programEnv(), nullptr);
}

TEST(StartEnv, PrintsHelpAndGoesOn)
{
    std::string const preOptions = "\n-d\t\tdebug mode\n-v\t\tverbose mode\n-help\t\tHelp\n";
    StartEnv env = commandLine({L"-help"});
    // The capture spans the three calls below: the usage appears once and the option listing
    // twice, and none of the calls ends the program.
    testing::internal::CaptureStdout();
    env.usage(L"input", 0, 0, L"Café");
    env.helpMessage(true);
    env.init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Café\nUsage: tool input\n" + preOptions + preOptions);
}

TEST(StartEnv, TellsValuesFromPlainArgumentsOnceItHasTheOptionList)
{
    StartEnv env = commandLine({L"-o", L"out", L"-quiet", L"in"});
    // Without the option list "out" is no value, so it counts as a plain argument beside "in".
    EXPECT_EQ(env.optionArg(L"-o"), nullptr);
    EXPECT_EQ(env.nargs(), 2);

    EXPECT_EQ(env.usage(kOptionList, 1, 1, nullptr), L"");
    env.init();
    EXPECT_STREQ(env.optionArg(L"-o"), L"out");
    EXPECT_EQ(env.optionArg(L"-quiet"), nullptr);
    EXPECT_STREQ(env.arg(0), L"tool");
    EXPECT_STREQ(env.arg(1), L"in");
    EXPECT_EQ(env.arg(2), nullptr);
    EXPECT_EQ(env.arg(3), nullptr);
    // The position counts every word from the program name on: tool 0, -o 1, out 2.
    EXPECT_EQ(env.arg(L"out"), 2);
    EXPECT_EQ(env.arg(L"tool"), 0);
}

TEST(StartEnv, SkipsNoArgumentAfterLookingUpAnOption)
{
    StartEnv env = commandLine({L"in", L"-o", L"out"});
    env.usage(kOptionList, 1, 1, nullptr);
    // "in" stands before -o, so a count that went on from where this lookup stopped would miss it.
    EXPECT_STREQ(env.optionArg(L"-o"), L"out");
    EXPECT_EQ(env.nargs(), 1);
    EXPECT_STREQ(env.optionArg(L"-o"), L"out");
    EXPECT_STREQ(env.arg(1), L"in");
}

TEST(StartEnv, ListsEachFaultBeforeTheUsage)
{
    struct Case {
        Arguments arguments;
        int minArgs, maxArgs;
        std::wstring faults;
    };
    // A value does not count as an argument: in the second case only "b" does. When both limits
    // are broken only the minimum is reported. Unknown options are listed in order before the
    // count. In the last case -1 means no upper limit, and -qui passes as the beginning of -quiet.
    Case const cases[] = {
        {{}, 1, 1, L"Expected at least 1 argument.\n"},
        {{L"-o", L"a", L"b"}, 2, 1, L"Expected at least 2 arguments.\n"},
        {{L"-x", L"a", L"-y"}, 0, 0, L"unrecognised option `-x'.\nunrecognised option `-y'.\ntoo many arguments.\n"},
        {{L"a", L"b", L"-qui", L"-v"}, 0, -1, L""},
    };
    for (Case const& c : cases) {
        std::wstring const usage = c.faults.empty() ? L"" : L"My tool\nUsage: tool [-o <file>] [-quiet] input\n";
        EXPECT_EQ(commandLine(c.arguments).usage(kOptionList, c.minArgs, c.maxArgs, L"My tool"),
                  (c.faults + usage).c_str());
    }
    EXPECT_EQ(commandLine({L"-o"}).usage(nullptr, 0, 0, nullptr), L"unrecognised option `-o'.\n");
    // A null array counts as no arguments whatever the count says, and the missing program name
    // leaves two spaces after "Usage:". The empty description still takes a line.
    for (int count : {0, 2})
        EXPECT_EQ(StartEnv(count, nullptr).usage(L"x", 1, 1, L""), L"Expected at least 1 argument.\n\nUsage:  x\n");
}

TEST(ArgIterator, GivesAnOptionAValueWhereTheListShowsOne)
{
    struct Case {
        wchar_t const *list, *option, *next, *value;
    };
    // The list must show a word after the option, past blanks or tabs: a closing bracket, another
    // option or the end of the list means no value. A next word that starts with '-' is not taken
    // either, and -d is built in and takes none.
    Case const cases[] = {
        {L"-o \t file", L"-o", L"x", L"x"},        {L"-o2 file", L"-o2=y", L"", L""},
        {L"-o file", L"-o", L"-5", nullptr},       {L"-o -p file", L"-o", L"x", nullptr},
        {L"[-o] file", L"-o", L"x", nullptr},      {L"-o ", L"-o", L"x", nullptr},
        {L"[-out] -o file", L"-o", L"x", nullptr}, {L"-d level", L"-d", L"x", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.list));
        StartEnv const env = commandLine({c.option, c.next});
        ArgIterator walk(env, ArgIterator::eStops::options);
        walk.setOptionList(c.list);
        EXPECT_EQ(*walk, nullptr);
        EXPECT_STREQ(*++walk, c.option);
        EXPECT_STREQ(walk.value(), c.value);

        // From here on the walk stops at plain arguments and no longer uses the list, so "x" is
        // delivered even where it was a value above, and -5 gives null.
        walk.init();
        EXPECT_STREQ(*++walk, *c.next == L'-' ? nullptr : c.next);
    }
}

}  // namespace
