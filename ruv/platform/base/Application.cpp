#include "ruv/platform/base/Application.h"

#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/ServiceSlot.h"
#include "ruv/platform/os/linux/UserFolders.h"

namespace Qv {
namespace {

constexpr wchar_t kDefaultName[] = L"Quorivex";

Application& defaultApplication()
{
    static NoDestructor<Application> application;
    return *application;
}

constinit ServiceSlot<Application, defaultApplication> current;

}  // namespace

Application& Application::instance()
{
    return current();
}

Application* Application::replaceInstance(Application* application) noexcept
{
    return current.replace(application);
}

Application::Application() : name_(kDefaultName) {}

WispenString<wchar_t> Application::getUserDataDir() const
{
    WispenString<wchar_t> folder = Platform::baseFolder(Platform::eBaseFolder::data) + name() + L'/';
    Platform::ensureFolder(folder + L"Preferences/");
    return folder;
}

WispenString<wchar_t> Application::getLogsDir() const
{
    return Platform::ensureFolder(Platform::baseFolder(Platform::eBaseFolder::state) + name() + L"/Logs/");
}

WispenString<wchar_t> Application::name() const
{
    ScopedLock const held(lock_);
    return name_;
}

void Application::setName(WispenString<wchar_t> name)
{
    ScopedLock const held(lock_);
    name_ = std::move(name);
}

WispenString<wchar_t> Application::productName() const
{
    ScopedLock const held(lock_);
    return productName_.empty() ? name_ : productName_;
}

void Application::setProductName(WispenString<wchar_t> name)
{
    ScopedLock const held(lock_);
    productName_ = std::move(name);
}

void Application::atShutdown(std::function<void()> cleanUp, int order)
{
    if (cleanUp)
        Shutdown::addCallback([cleanUp = std::move(cleanUp)](Shutdown::eExitType) { cleanUp(); }, order);
}

}  // namespace Qv
