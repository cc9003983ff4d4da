#include "ruv/misc/commands/detail/KeyAssignmentStore.h"

#include "ruv/misc/commands/MappingManagerRegistryString.h"
#include "ruv/misc/config/RegistryConfig.h"

namespace Qv::detail {

namespace {

using Text = KeyAssignmentStore::Text;
using Pairs = KeyAssignmentStore::Pairs;
using PartENUM = MappingManagerRegistryString::PartENUM;

constexpr char kSection[] = "Configuration\\KeyAssignments";
constexpr char kOlderSection[] = "Configuration\\MappingManager2";
constexpr char kMapper[] = "GlobalCommands";
constexpr int kNoVersion = -1;

Text valueName(Text const& command, ComplexKeyboardEvent const& event, PartENUM part = PartENUM::whole)
{
    return MappingManagerRegistryString(kMapper, command, {.event = event}).registryString(part);
}

Pairs listSection(char const* section)
{
    Pairs pairs;
    UserConfig().getMultipleValues(pairs, section);
    return pairs;
}

}  // namespace

bool KeyAssignmentStore::record(Text const& command, ComplexKeyboardEvent const& event, bool bound)
{
    return UserConfig().setValue(valueName(command, event), bound, kSection) == iSettings::eResult::ok;
}

bool KeyAssignmentStore::forget(Text const& command, ComplexKeyboardEvent const& event)
{
    return UserConfig().removeValue(valueName(command, event), kSection) == iSettings::eResult::ok;
}

bool KeyAssignmentStore::isAssignmentName(Text const& name)
{
    return name.startsWith(valueName({}, {}, PartENUM::upToMapper).view());
}

Pairs KeyAssignmentStore::list()
{
    return listSection(kSection);
}

Pairs KeyAssignmentStore::listOlderSection()
{
    return listSection(kOlderSection);
}

bool KeyAssignmentStore::hasVersion()
{
    return UserConfig().getValue(kVersionName, kNoVersion, kSection) != kNoVersion;
}

void KeyAssignmentStore::storeVersion()
{
    UserConfig().setValue(kVersionName, kVersion, kSection);
}

void KeyAssignmentStore::clear()
{
    for (auto const& pair : list())
        UserConfig().removeValue(pair.name, kSection);
    storeVersion();
}

}  // namespace Qv::detail
