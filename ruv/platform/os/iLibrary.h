#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/Export.h"

/// A loaded shared library. Releasing the last reference unloads it, and its functions with it.
class RUV_EXPORT iLibrary : public virtual iObject {
public:
    [[nodiscard]] virtual bool isLoaded() const = 0;

    /// Null when the library exports no such name.
    [[nodiscard]] virtual void* getFunction(WispenString<char> const& name) const = 0;

    /// Libraries on Linux have no resources. Mind the order: getResource() has the opposite one.
    [[nodiscard]] virtual bool containsResource(WispenString<wchar_t> const& kind,
                                                WispenString<wchar_t> const& name) const = 0;

    /// Null when there is no such resource.
    [[nodiscard]] virtual Qv::Ptr<iMemHolder> getResource(WispenString<wchar_t> const& name,
                                                          WispenString<wchar_t> const& kind) const = 0;
};
