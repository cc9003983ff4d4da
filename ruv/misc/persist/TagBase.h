#pragma once

#include "ruv/misc/persist/TagMarker.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// Refers to a tagged object by its marker, or to nothing. Every operation on an empty reference is harmless, and
/// gives false or null. The object's table must outlive every use of the reference.
///
///     if (auto const cut = Qv::dynamicCast<Cut>(bag.openObject(id).demand()))
///         ...
///
/// The reference is never stored: one that is cloned, or built from a stream, is empty.
///
/// Threads may share an object through references of their own.
class RUV_EXPORT TagBase : public Streamable {
    STREAMABLE_LAYER(TagBase, Streamable, "P")

public:
    TagBase() = default;
    TagBase(Qv::Ptr<TagMarker> const& marker) : marker_(marker) {}
    TagBase(BuilderType type, TagBase const& source) : Streamable(type, source) {}
    TagBase(TagBase const&) = default;

    /// Takes the marker and nothing else.
    TagBase& operator=(TagBase const& other);

    explicit operator bool() const noexcept { return static_cast<bool>(marker_); }
    Qv::Ptr<TagMarker> const& marker() const noexcept { return marker_; }

    /// The null stamp for an empty reference.
    IdStamp gid() const;

    /// Whether the object has been written and is no longer in memory.
    bool swapped() const;

    // The marker's operations. Read the warning in TagMarker.h before you displace an object.

    Qv::Ptr<Taggable> instance() const;
    Qv::Ptr<Taggable> demand() const;
    bool flush();
    bool displace();

    // These demand the object and pass the call on to it.

    Qv::Ptr<Taggable> cloneObject() const;
    void cloneWithChildren(std::vector<Qv::Ptr<Taggable>>& clones, TagMarkerTable& table) const;
    bool destroyChildren(TagMarkerTable& table);

    /// Notifies the object, takes it out of its table and empties this reference. The swap file keeps it until the
    /// next save. False, and nothing changes, when the object can't be had.
    bool destroy();

    /// The identity's text, or "VOID".
    using Streamable::asString;
    WispenString<char> asString() const;

    /// The object's text: "void" for an empty reference, and empty when the object can't be had.
    WispenString<char> objectAsString() const;

    // A reference has no stored form, so there is nothing to write, read, resolve or forget.

    void pack(PStream&) const {}
    void unpack(PStream&) {}
    void realize(IdStamp const&) {}
    void purge() {}

private:
    Qv::Ptr<TagMarker> marker_;
};
