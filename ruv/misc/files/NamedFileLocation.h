#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/Identified.h"
#include "ruv/misc/files/GenericPath.h"
#include "ruv/platform/base/Export.h"

/// A place in a file system with an identity, a new one at first, and a name for display.
///
/// One thread at a time, even when it is const.
class RUV_EXPORT NamedFileLocation : public Identified, public JSON::iPersistable {
public:
    NamedFileLocation() = default;
    explicit NamedFileLocation(GenericPath path, UIString displayName = {});

    GenericPath const& path() const noexcept { return path_; }
    void setPath(GenericPath const& path) { path_ = path; }

    void setDisplayName(UIString const& name) { displayName_ = name; }

    /// Resolved. A location without a name of its own has that of its path's last fragment.
    [[nodiscard]] UIString getDisplayName() const;

    /// A name that is a resource is stored as its text, which from then on no longer follows the language.
    void write(JSON::Builder& builder) const override;

    /// True when the element holds a valid stamp and a path with an id.
    ///
    /// A failure changes the location too: the path is always emptied first, any element replaces the stamp, and one
    /// with a valid stamp the name as well.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

private:
    UIString displayName_;
    GenericPath path_;
};
