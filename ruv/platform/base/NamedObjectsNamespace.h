#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"

#include <map>
#include <string>
#include <typeinfo>

namespace Qv {

/// Objects of which the process has one, however many of its modules instantiate the template that uses them.
/// Thread-safe. The objects are never destroyed.
class RUV_EXPORT NamedObjectsNamespace {
public:
    using Factory = void* (*)();

    static NamedObjectsNamespace& getGlobalNamespaceInstance();

    /// The object called `name`, which `factory` makes for the first caller. The factory may ask for other objects;
    /// when it throws, the name stays free.
    ///
    /// Throws `Qv::Exception::LogicError` when the name belongs to an object of another type.
    [[nodiscard]] void* findOrCreate_(std::type_info const& type, char const* name, Factory factory);

private:
    friend class NoDestructor<NamedObjectsNamespace>;

    struct Entry {
        std::string typeName;  // A copy: the module that made the object may be unloaded.
        void* object;
    };

    NamedObjectsNamespace() = default;

    CriticalSection lock_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Qv
