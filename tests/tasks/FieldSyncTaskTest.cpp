#include "ruv/misc/tasks/FieldSyncTask.h"

#include "tests/tasks/CommandScript.h"

class FieldSyncManagerContext {};

namespace {

using QvDC::ThreadSafetyTraits::ThreadSafe;

TEST(FieldSyncTaskList, HoldsCommandsOfBothKindsInTheOrderOfAdding)
{
    CommandScript<ThreadSafe> plainScript;
    CommandScript<ThreadSafe, FieldSyncManagerContext> contextScript;
    auto const plain = plainScript.step('p');
    auto const withContext = contextScript.step('c');
    FieldSyncTaskList list;
    list.add(plain, 0x80000000, FieldSync::Alignment{1});
    list.add(withContext, 7, FieldSync::Alignment{2});
    ASSERT_EQ(list.size(), 2u);

    FieldSyncTask const& first = list.tasks().front();
    EXPECT_TRUE(!first.takesContext && first.plainCommand == plain && first.contextCommand.isNullCommand());
    FieldSyncTask const& second = list.tasks().back();
    EXPECT_TRUE(second.takesContext && second.contextCommand == withContext && second.plainCommand.isNullCommand());
    EXPECT_EQ(second.alignment, FieldSync::Alignment{2});

    EXPECT_TRUE(second < first);
    EXPECT_FALSE(FieldSyncTask(plain, 7, FieldSync::Alignment{1}) < second);
    EXPECT_EQ(list.managerState().event->wait(0), eWaitResult::timedOut);

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(plain.getRep()->refCount(), 1u);
    EXPECT_EQ(withContext.getRep()->refCount(), 1u);
}

}  // namespace
