#pragma once

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/core/WispenString.h"

#include <utility>

/// One preference with its name and default, for `int`, `bool`, `double` or `WispenString<char>`.
///
///     PrefVal<bool> snapping("Snapping", true, true);
///     snapping = !snapping;    // Stores it, and tells the listeners of `prefs()`.
///
/// The stored value is read on first use and never again, so later changes made by other means aren't seen. Making one
/// touches nothing, so it may be a global. One thread at a time, even for reads.
template <class T>
class PrefVal {
public:
    /// With `notify`, every write is announced on the writing thread, even one that changes nothing.
    PrefVal(WispenString<char> const& name, T defaultValue, bool notify)
        : value_(std::move(defaultValue)), name_(name), notify_(notify)
    {
    }

    T getValue() const
    {
        if (!loaded_) {
            value_ = prefs().getPreference(name_, value_);
            loaded_ = true;
        }
        return value_;
    }

    operator T() const { return getValue(); }
    bool operator==(T const& other) const { return getValue() == other; }

    void setValue(T const& value)
    {
        loaded_ = true;
        value_ = value;
        prefs().setPreference(name_, value_);
        if (notify_)
            prefs().announceChange(name_);
    }

    PrefVal& operator=(T const& value)
    {
        setValue(value);
        return *this;
    }

private:
    mutable T value_;  // The default, until it is loaded.
    mutable bool loaded_ = false;
    WispenString<char> name_;
    bool notify_;
};
