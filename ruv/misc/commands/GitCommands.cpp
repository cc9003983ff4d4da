#include "ruv/misc/commands/CommandRegistrar.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/files/Git.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/os/NativePath.h"

namespace {

void cloneUserEffects()
{
    auto const folder = joinPaths(Qv::Application::instance().getUserDataDir(), L"Shaders");
    auto const address = GlobalConfig().getValue("UserEffectsRepository", "");
    Qv::Git::instance().clone(address, toNativePath(folder).c_str());
}

CommandRegistrar const cloneCommand("testClone", cloneUserEffects, {}, {}, eCmdScope::visibleIfNamed, MapItem());

}  // namespace
