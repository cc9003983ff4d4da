#include "ruv/misc/core/PrintableTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

WispenString<char> getPrintableTypeName(std::type_info const& type)
{
    std::unique_ptr<char, decltype(&std::free)> const name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name.get();
}
