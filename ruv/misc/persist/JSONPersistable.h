#pragma once

#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/JSONElement.h"
#include "ruv/platform/base/Export.h"

namespace JSON {

/// An object that has a JSON form.
///
///     builder.startChild("owner");
///     user.write(builder);
///     builder.endChild();
///
///     bool const valid = user.read(root->getChild("owner"));
class RUV_EXPORT iPersistable : public virtual iObject {
public:
    /// Adds the object's members. The object that encloses them is the caller's to open and close.
    virtual void write(Builder& builder) const = 0;

    /// Takes the object's values from the element that holds its members, which may be null. Each class says what it
    /// counts as success.
    virtual bool read(Qv::Ptr<Element> const& element) = 0;
};

}  // namespace JSON
