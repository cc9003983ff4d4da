#include "ruv/misc/config/ConfigLookups.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/Shutdown.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <array>
#include <latch>
#include <thread>

namespace {

WispenString<wchar_t> logPath()
{
    return Qv::Application::instance().getLogsDir() + L"config.log";
}

void expectLoggedAtShutdown(std::string const& lines)
{
    EXPECT_FALSE(fileExists(logPath()));
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(support::readFile(logPath()), "{ config\r\n" + lines + "} config");
}

TEST(ConfigLookups, ClampAndLogOverriddenNumbers)
{
    GlobalConfig().setValue("threads", 100);
    GlobalConfig().setValue("portion", 0.25);
    EXPECT_EQ(config_int("threads", 16), 100);
    EXPECT_EQ(config_int("threads", 16, 1, 64), 64);
    EXPECT_EQ(config_int("threads", 16, 200, 300), 200);
    EXPECT_EQ(config_int("threads", 16, 200, 150), 150);
    EXPECT_EQ(config_double("portion", 0.75), 0.25);
    expectLoggedAtShutdown("# Default overridden: dflt 16\r\nthreads 100\n\r\n"
                           "# Default overridden: dflt 16, min 1, max 64\r\nthreads 64\n\r\n"
                           "# Default overridden: dflt 16, min 200, max 300\r\nthreads 200\n\r\n"
                           "# Default overridden: dflt 16, min 200, max 150\r\nthreads 150\n\r\n"
                           "# Default overridden: dflt 0.7500\n\r\nportion 0.2500\n\r\n");
}

TEST(ConfigLookups, WriteNoLogForDefaultsFlagsOrIdentifiers)
{
    GlobalConfig().setValue("same", 200);
    GlobalConfig().setValue("near", 0.5 + 1e-12);
    GlobalConfig().setValue("flag", true);
    GlobalConfig().setValue("cookie", video_black);
    GlobalConfig().setValue("stamp", IdStamp(1, 2, 3));

    EXPECT_EQ(config_int("absent", 200, 1, 100), 200);
    EXPECT_EQ(config_int("same", 200, 1, 100), 200);
    EXPECT_EQ(config_double("near", 0.5), 0.5 + 1e-12);
    char const dflt[] = "200";
    EXPECT_EQ(static_cast<void const*>(config_string("same", dflt)), dflt);
    EXPECT_EQ(config_string("absent", nullptr), nullptr);
    EXPECT_TRUE(config_Bool("flag", false));
    EXPECT_TRUE(config_cookie("cookie", invalid_cookie) == video_black);
    EXPECT_TRUE(config_IdStamp("stamp", IdStamp::null()) == IdStamp(1, 2, 3));

    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_FALSE(fileExists(logPath()));
}

TEST(ConfigLookups, CutATextToItsBufferAndALogLineTo255Characters)
{
    std::string const longText(300, 'x');
    GlobalConfig().setValue("ext", "abcdef");
    GlobalConfig().setValue("long", longText.c_str());

    char buffer[] = "#######";
    config_string("ext", buffer, 4, "ed5");
    EXPECT_EQ(std::string(buffer, 7), std::string("abcd\0##", 7));
    config_string("absent", buffer, 4, "e");
    EXPECT_EQ(std::string(buffer, 7), std::string("e\0\0\0\0##", 7));
    EXPECT_EQ(config_string("long", nullptr), longText);
    expectLoggedAtShutdown("# Default overridden: dflt ed5)\n\r\next abcd\n\r\n"
                           "# Default overridden: dflt )\n\r\nlong " +
                           longText.substr(0, 250) + "\r\n");
}

TEST(ConfigLookups, AnOverriddenTextIsKeptOnceForAllThreads)
{
    EXPECT_STREQ(config_string("ext", "ed5"), "ed5");
    GlobalConfig().setValue("ext", "new");

    std::array<void const*, 4> answers{};
    {
        std::latch start(answers.size());
        std::vector<std::jthread> threads;
        for (void const*& answer : answers) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                answer = config_string("ext", "ed5");
            });
        }
    }
    GlobalConfig().setValue("ext", "newer");
    char const* const kept = config_string("EXT", "other");
    EXPECT_STREQ(kept, "new");
    for (void const* answer : answers)
        EXPECT_EQ(answer, kept);
    expectLoggedAtShutdown("# Default overridden: dflt ed5)\n\r\next new\n\r\n");
}

}  // namespace
