#include "ruv/misc/tasks/CompletionPortHandler.h"

#include "tests/support/BlankSystemInfo.h"
#include "tests/support/ForwardingFiles.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WholeFile.h"
#include "tests/tasks/CommandScript.h"

#include <array>
#include <latch>
#include <vector>

namespace {

using Context = CompletionPortHandlerCallbackContext;
using eStatus = iCompletionPort::eStatus;
constexpr int kNoWaiter = CompletionPortHandler::kNoWaiter;

struct CompletionHandling : testing::Test {
    CommandScript<QvDC::ThreadSafetyTraits::ThreadSafe, Context> script;
    std::string handled;

    CompletionPortHandler::Handler recorder(std::function<void()> then = [] {})
    {
        return script.calling([this, then](auto&, Context& done) {
            handled += std::to_string(done.context()) + ':' + std::to_string(done.bytesProcessed()) +
                       (done.succeeded() ? "+" : "-");
            then();
            return false;
        });
    }
};

TEST_F(CompletionHandling, HasAWaiterForEachProcessorUpToFour)
{
    struct NamingThreads : support::ForwardingThreads {
        Qv::Ptr<iThread> createThread(iThread::Request const& request) override
        {
            names += request.name.view();
            return ForwardingThreads::createThread(request);
        }
        std::string names;
    } threads;

    auto const waitersOn = [&](unsigned processors, char const* name, int secondPriority) {
        support::BlankSystemInfo machine(processors);
        ScopedService const replaced(OS().systemInfo, machine);
        CompletionPortHandler const handler(name, recorder(), -1, 1, secondPriority, 3);
        return std::exchange(threads.names, {});
    };
    EXPECT_EQ(waitersOn(0, nullptr, 2), "$  Proc[1]Pri[-1]");
    EXPECT_EQ(waitersOn(1, "IO", 2), "$ IO Proc[1]Pri[-1]");
    EXPECT_EQ(waitersOn(2, "IO", 2), "$ IO Proc[1]Pri[1]$ IO Proc[2]Pri[2]");
    EXPECT_EQ(waitersOn(8, "IO", kNoWaiter), "$ IO Proc[1]Pri[1]$ IO Proc[3]Pri[3]$ IO Proc[4]Pri[3]");
    EXPECT_EQ(waitersOn(1, std::string(200, 'x').c_str(), 2), "$ " + std::string(125, 'x'));
}

TEST_F(CompletionHandling, HandlesAReadOfAnAttachedFile)
{
    struct Label : iAsyncContext {
        std::uint64_t getValue() const override { return 77; }
    };
    auto const file =
        OS().files().openFile(support::writeFile(support::scratchPath(L"clip"), "frames"), iFile::readAccess,
                              iFile::eOpenBehaviour::openExisting, iFile::eShareMode::read, iFile::kNoFlags);
    std::array<char, 16> buffer = {};
    std::latch done(1);
    CompletionPortHandler handler("IO", recorder([&] { done.count_down(); }), 0, 0, 0, 0);
    EXPECT_FALSE(handler.attach(nullptr));
    ASSERT_TRUE(handler.attach(file));
    ASSERT_TRUE(file->readAtAsync(0, buffer.data(), buffer.size(), Qv::makePtr<Label>()));
    done.wait();
    EXPECT_EQ(handled, "77:6+");
    EXPECT_STREQ(buffer.data(), "frames");
}

TEST_F(CompletionHandling, ReportsFailuresSkipsUnknownStatusesAndEndsAtAStop)
{
    struct ScriptedPort : iCompletionPort {
        Completion wait() override { return entries.at(next++); }
        void postStop() override {}
        bool attach(Qv::Ptr<iFile>) override { return false; }

        std::vector<Completion> entries{{eStatus::failed, 0, 1},
                                        {eStatus{3}, 9, 2},
                                        {eStatus::succeeded, 4096, 3},
                                        {eStatus::stopped, 0, 0},
                                        {eStatus::succeeded, 1, 4}};
        std::size_t next = 0;
    };
    struct Files : support::ForwardingFiles {
        Qv::Ptr<iCompletionPort> createCompletionPort() override { return Qv::makePtr<ScriptedPort>(); }
    } files;

    CompletionPortHandler("IO", recorder(), kNoWaiter, kNoWaiter, kNoWaiter, kNoWaiter);
    EXPECT_EQ(handled, "");
    CompletionPortHandler("IO", recorder(), 0, 0, kNoWaiter, kNoWaiter);
    EXPECT_EQ(std::exchange(handled, {}), "1:0-3:4096+");
    CompletionPortHandler("IO", recorder(), kNoWaiter, kNoWaiter, kNoWaiter, kNoWaiter).createThread(0, 64);
    EXPECT_EQ(handled, "1:0-3:4096+");
    EXPECT_EQ(CompletionPortHandler::launchThread(nullptr), iThread::eExecRC::ok);
}

}  // namespace
