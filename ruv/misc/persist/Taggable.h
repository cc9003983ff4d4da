#pragma once

#include "ruv/misc/persist/IdStamp.h"
#include "ruv/misc/persist/StreamableTraits.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <vector>

class TagMarkerTable;

/// A streamable object with an identity of its own, which a `TagBag` keeps with the other objects of one media asset.
///
///     class Cut : public Taggable {
///         STREAMABLE_LAYER(Cut, Taggable, "Cut")
///
///     public:
///         void pack(PStream& stream) const { stream << frame_; }
///         void unpack(PStream& stream) { stream >> frame_; }
///         ...
///     };
///
///     REGISTER_STREAMABLE(Cut);
///
/// Register every such class: a stored object whose class isn't registered is skipped when its table is read, and is
/// LOST when the table is next saved. `Taggable` itself isn't registered.
///
/// While a table reads or writes an object, the stream's `context` is that `TagMarkerTable`. To fail a save, `pack`
/// appends to the stream's error text.
///
/// Assignment and `assign` take every field, the identity included. One thread at a time.
class RUV_EXPORT Taggable : public Streamable {
    STREAMABLE_LAYER(Taggable, Streamable, "T")

public:
    static constexpr std::int16_t kNoSlot = -1;

    /// With a new identity.
    Taggable() = default;

    /// A copy or a clone is a new object: it takes neither the identity, the flags, the type id nor the slot.
    Taggable(Taggable const& source) : Taggable(BuilderType::clone, source) {}
    Taggable(BuilderType type, Taggable const& source);

    Taggable& operator=(Taggable const&) = default;

    /// Clears the transient flag and the slot.
    void init();

    /// Stores the identity alone. Reading also does `init()` and sets the type id.
    void pack(PStream& stream) const;
    void unpack(PStream& stream);

    /// A table finds the object by the identity that it had when it was entered.
    IdStamp const& gid() const noexcept { return identity_; }
    void setGid(IdStamp const& identity) noexcept { identity_ = identity; }

    /// The derived class's to set and to clear: saving leaves it alone.
    bool modified() const noexcept { return modified_; }
    void setModified(bool modified) noexcept { modified_ = modified; }

    /// A transient object is never written to a swap file.
    bool isTransient() const noexcept { return transient_; }
    void setTransient(bool transient) noexcept { transient_ = transient; }

    /// A number by which a derived class tells the instances of one identity apart.
    std::int16_t slot() const noexcept { return slot_; }
    void setSlot(std::int16_t slot) noexcept { slot_ = slot; }

    /// The class name, unless another text has been set.
    WispenString<char> const& tagTypeId() const;
    void tagTypeId(WispenString<char> const& typeId) { typeId_ = typeId; }

    /// Appends `asString()`.
    void printOn(GrowString& text) const override;

    /// Destroys the tagged objects that this one owns. Here: none, and true.
    virtual bool destroyChildren(TagMarkerTable& table);

    /// The object is about to be written and dropped from memory. After a save that fails it stays, and may be told
    /// again.
    virtual void displaceNotify() {}

    /// The object's table is being destroyed.
    virtual void preDeleteNotify() {}

    /// `TagBase::destroy` calls these two, in this order.
    virtual void preDestroyNotify() {}
    virtual void destroyNotify() {}

    using Streamable::asString;
    virtual WispenString<char> asString() const;

    /// A copy that belongs to no table. Null unless a derived class makes one.
    virtual Qv::Ptr<Taggable> clone() const;

    /// Appends `clone()`, unless that is null. A class that owns tagged objects appends their clones too.
    virtual void cloneWithChildren(std::vector<Qv::Ptr<Taggable>>& clones, TagMarkerTable& table) const;

    /// Whether both have one identity and one slot. An object without a slot isn't even the same instance as itself.
    virtual bool isSameInstance(Taggable const& other) const;

private:
    IdStamp identity_;
    bool modified_ = false;
    bool transient_ = false;
    mutable WispenString<char> typeId_;
    std::int16_t slot_ = kNoSlot;
};

/// A type id without the blanks at either end, with "'" for each "." and with "/" for each backslash.
[[nodiscard]] RUV_EXPORT WispenString<char> getTagTIDSafeName(WispenString<char> const& typeId);
