#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <map>

/// Numbers objects from 1 upwards, so that log lines can name them better than by address. No number is given twice.
/// Thread-safe.
class RUV_EXPORT DebugInstanceCounter {
public:
    static constexpr unsigned kNotRegistered = ~0u;

    /// An object that is registered already keeps its number.
    void addInstance(void* object);
    void removeInstance(void* object);

    [[nodiscard]] unsigned instanceNumber(void* object) const;

private:
    mutable CriticalSection lock_{"instance numbers"};
    unsigned lastNumber_ = 0;
    std::map<void*, unsigned> numbers_;
};
