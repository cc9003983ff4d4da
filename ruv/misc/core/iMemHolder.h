#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

/// A shared block of bytes, of which the first getUsed() are valid.
///
/// Has no lock: threads that share the contents synchronise among themselves.
class RUV_EXPORT iMemHolder : public virtual iObject {
public:
    /// The first readable byte; null when the block could not be obtained.
    [[nodiscard]] virtual unsigned char* getBuffer() const = 0;

    /// The capacity in bytes.
    [[nodiscard]] virtual unsigned int getSize() const = 0;

    /// The number of valid bytes from getBuffer() on.
    [[nodiscard]] virtual unsigned int getUsed() const = 0;

    /// False when the block cannot hold that many valid bytes.
    virtual bool setUsed(unsigned int count) = 0;

    [[nodiscard]] virtual unsigned int getSpace() const { return getSize() - getUsed(); }
};
