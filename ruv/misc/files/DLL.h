#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iLibrary.h"

/// A shared library that is named by its path, and loaded when something in it is first asked for.
///
///     DLL const plugIn(path);
///     if (auto const create = reinterpret_cast<Effect* (*)()>(plugIn.getFunction("createEffect")))
///         effects.add(create());
///
/// A load that fails shows only in the results, and is tried again by the next call. Copies share a loaded library,
/// and its functions are valid until the last of them lets it go. One thread at a time, even when it is const.
class RUV_EXPORT DLL : public iVirtual {
public:
    DLL() = default;
    explicit DLL(WispenString<wchar_t> const& path) : path_(path) {}

    WispenString<wchar_t> const& path() const noexcept { return path_; }

    /// Frees the library, unless the path is the same.
    void setFile(WispenString<wchar_t> const& path);

    /// Loads the library unless one is held already, and gives `valid()`.
    virtual bool load() const;
    virtual void free();

    /// Whether the library is loaded now.
    [[nodiscard]] bool valid() const;

    /// Null when there is no such function.
    [[nodiscard]] void* getFunction(WispenString<char> const& name) const;
    [[nodiscard]] bool containsFunction(WispenString<char> const& name) const;

    /// Null when there is no such resource. Libraries on Linux have none.
    [[nodiscard]] Qv::Ptr<iMemHolder> getResource(WispenString<char> const& name, WispenString<char> const& kind) const;
    [[nodiscard]] bool containsResource(WispenString<char> const& name, WispenString<char> const& kind) const;

    /// Compares the paths as texts.
    bool operator==(DLL const& other) const noexcept { return path_ == other.path_; }

private:
    /// Doesn't rely on what an override of `load` gives.
    bool loadOnDemand() const;

    mutable Qv::Ptr<iLibrary> library_;
    WispenString<wchar_t> path_;
};
