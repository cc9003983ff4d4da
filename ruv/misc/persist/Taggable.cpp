#include "ruv/misc/persist/Taggable.h"

namespace {

constexpr LayerRevision kRevisionWithTypeId{1, 0};
constexpr LayerRevision kCurrentRevision{2, 0};
constexpr unsigned char kStampRevision = 2;

}  // namespace

Taggable::Taggable(BuilderType type, Taggable const& source)
    : Streamable(type, source), layerRevision_(source.layerRevision_)
{
}

void Taggable::init()
{
    transient_ = false;
    slot_ = kNoSlot;
}

void Taggable::pack(PStream& stream) const
{
    layerRevision_ = kCurrentRevision;
    stream << kStampRevision;
    identity_.pack(stream);
}

void Taggable::unpack(PStream& stream)
{
    init();
    unsigned char stampRevision = 0;
    stream >> stampRevision;
    identity_.unpack(stream, stampRevision);

    if (layerRevision_ == kRevisionWithTypeId)
        stream >> typeId_;
    else if (layerRevision_ == kCurrentRevision)
        typeId_ = className();
    else
        stream.errorText.append(" Unknown Taggable object version! ");
}

WispenString<char> const& Taggable::tagTypeId() const
{
    if (typeId_.empty())
        typeId_ = className();
    return typeId_;
}

void Taggable::printOn(GrowString& text) const
{
    text.append(asString().c_str());
}

bool Taggable::destroyChildren(TagMarkerTable&)
{
    return true;
}

WispenString<char> Taggable::asString() const
{
    return layerName();
}

Qv::Ptr<Taggable> Taggable::clone() const
{
    return nullptr;
}

void Taggable::cloneWithChildren(std::vector<Qv::Ptr<Taggable>>& clones, TagMarkerTable&) const
{
    if (Qv::Ptr<Taggable> copy = clone())
        clones.push_back(std::move(copy));
}

bool Taggable::isSameInstance(Taggable const& other) const
{
    return slot_ >= 0 && slot_ == other.slot_ && identity_ == other.identity_;
}

WispenString<char> getTagTIDSafeName(WispenString<char> const& typeId)
{
    return trimSpaces(typeId).substitute(".", "'").substitute("\\", "/");
}
