/*
 * Provides a user interface for a process without a screen. Its status windows remember whether
 * they are meant to be visible and ignore contents and event handlers, keys are never down, and
 * the heartbeat does nothing.
 */
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iUserInterface.h"

#include <atomic>

namespace {

/// Has nothing to paint on, and no user to raise events.
class HeadlessStatusWindow final : public iStatusWindow {
public:
    explicit HeadlessStatusWindow(bool visible) : visible_(visible) {}

    void setEventHandler(Qv::Ptr<iEventHandler>) override {}
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() override { return visible_; }

private:
    // Atomic, so one thread may set it while another reads it, without a lock.
    std::atomic<bool> visible_;
};

class HeadlessUserInterface final : public iUserInterface {
public:
    Qv::Ptr<iStatusWindow> createStatusWindow(Qv::Ptr<iStatusWindow::iContents>, bool /*onTop*/, bool visible) override
    {
        return Qv::makePtr<HeadlessStatusWindow>(visible);
    }

    bool isKeyDown(std::uint32_t) override { return false; }
    void heartbeat() override {}
};

}  // namespace

iUserInterface& Qv::Platform::nativeUserInterface()
{
    static NoDestructor<HeadlessUserInterface> userInterface;
    return *userInterface;
}
