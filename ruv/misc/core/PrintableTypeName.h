#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/NoDestructor.h"

#include <typeinfo>

/// The name of a type as source code spells it, namespaces included. Empty when it can't be produced.
[[nodiscard]] WispenString<char> getPrintableTypeName(std::type_info const& type);

/// The same, worked out once for each type.
template <class T>
WispenString<char> const& getPrintableTypeName()
{
    static NoDestructor<WispenString<char>> const name(getPrintableTypeName(typeid(T)));
    return *name;
}
