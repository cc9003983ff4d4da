#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/notify/NotifierBase.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ScratchSharedData.h"
#include "tests/support/Test.h"

namespace {

TEST(LibraryCommands, AreHiddenAndNeedNoStringTable)
{
    support::ScratchSharedData const withoutStrings;
    auto& map = *CommandMap::instance();
    NotifierBase::registerCommands();
    for (auto const* name : {"_Crash", "Toggle win32 debug", "toggle_debug_notify"}) {
        SCOPED_TRACE(name);
        auto const* const record = map.getCommand(map.findCommand(name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->category(), L"Debug");
        EXPECT_EQ(record->defaultMappings(), std::vector{MapItem()});
    }
}

TEST(LibraryCommands, DoWhatTheirNamesSay)
{
    auto& map = *CommandMap::instance();
    EXPECT_DEATH(map.callCommand("_Crash", {}), "");

    support::CapturedLog log;
    map.callCommand("Toggle win32 debug", {});
    EXPECT_NE(log.console().find("debug output ON"), std::string::npos);

    EXPECT_EQ(map.findCommand("toggle_debug_notify"), CommandMap::kNoCommand);
    NotifierBase::registerCommands();
    NotifierBase::registerCommands();
    map.callCommand("toggle_debug_notify", {});
    EXPECT_TRUE(NotifierBase::debugMode());
}

}  // namespace
