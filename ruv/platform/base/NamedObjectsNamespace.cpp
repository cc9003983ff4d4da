#include "ruv/platform/base/NamedObjectsNamespace.h"

#include "ruv/misc/core/Exception.h"

namespace Qv {

NamedObjectsNamespace& NamedObjectsNamespace::getGlobalNamespaceInstance()
{
    static NoDestructor<NamedObjectsNamespace> instance;
    return *instance;
}

void* NamedObjectsNamespace::findOrCreate_(std::type_info const& type, char const* name, Factory factory)
{
    ScopedLock const held(lock_);
    auto found = entries_.find(name);
    if (found == entries_.end())
        found = entries_.emplace(name, Entry{type.name(), factory()}).first;
    if (found->second.typeName != type.name())
        throw Exception::LogicError("The name belongs to an object of another type", __FILE__, __LINE__);
    return found->second.object;
}

}  // namespace Qv
