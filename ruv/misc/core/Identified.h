#pragma once

#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/Export.h"

/// Gives an object an identity: a new stamp at first. A copy of the object has the same identity.
///
/// It has no reference count: a shared object derives from `iObject` as well.
class RUV_EXPORT Identified {
public:
    Identified() = default;
    Identified(Identified const&) = default;
    Identified& operator=(Identified const&) = default;
    virtual ~Identified() = default;

    virtual IdStamp const& id() const { return id_; }
    virtual void id(IdStamp const& stamp) { id_ = stamp; }

private:
    IdStamp id_;
};
