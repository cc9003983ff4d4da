/*
 * Forwards the operations of a reference to the marker it shares with its copies, and gives an
 * empty result when there is no marker. Work on the object itself gets it through demand(), which
 * may still give null.
 */
#include "ruv/misc/persist/TagBase.h"

REGISTER_STREAMABLE(TagBase);

// Copies the marker pointer alone, so both references then share one object.
TagBase& TagBase::operator=(TagBase const& other)
{
    marker_ = other.marker_;
    return *this;
}

IdStamp TagBase::gid() const
{
    return marker_ ? marker_->gid() : IdStamp::null();
}

bool TagBase::swapped() const
{
    // Without an instance, a length of 120 counts as swapped, but a length of 0 doesn't, as
    // nothing is stored.
    return marker_ && !marker_->instance() && marker_->length() != 0;
}

Qv::Ptr<Taggable> TagBase::instance() const
{
    return marker_ ? marker_->instance() : nullptr;
}

Qv::Ptr<Taggable> TagBase::demand() const
{
    return marker_ ? marker_->demand() : nullptr;
}

bool TagBase::flush()
{
    return marker_ && marker_->flush();
}

bool TagBase::displace()
{
    return marker_ && marker_->displace();
}

Qv::Ptr<Taggable> TagBase::cloneObject() const
{
    Qv::Ptr<Taggable> const object = demand();
    return object ? object->clone() : nullptr;
}

void TagBase::cloneWithChildren(std::vector<Qv::Ptr<Taggable>>& clones, TagMarkerTable& table) const
{
    if (Qv::Ptr<Taggable> const object = demand())
        object->cloneWithChildren(clones, table);
}

bool TagBase::destroyChildren(TagMarkerTable& table)
{
    Qv::Ptr<Taggable> const object = demand();
    return object && object->destroyChildren(table);
}

bool TagBase::destroy()
{
    Qv::Ptr<TagMarker> const marker = marker_;  // A notification may change this reference.
    Qv::Ptr<Taggable> const object = demand();
    if (!object)
        return false;

    // Both notifications run while the object is still in its marker. The local pointers keep
    // object and marker alive through drop() and destroy().
    object->preDestroyNotify();
    object->destroyNotify();
    marker->drop();
    marker->destroy();
    marker_.decRef();
    return true;
}

WispenString<char> TagBase::asString() const
{
    return marker_ ? marker_->gid().asString() : WispenString<char>("VOID");
}

WispenString<char> TagBase::objectAsString() const
{
    if (!marker_)
        return "void";
    // An empty string, unlike "void", means that there is a marker but its object couldn't be had.
    Qv::Ptr<Taggable> const object = demand();
    return object ? object->asString() : WispenString<char>();
}
