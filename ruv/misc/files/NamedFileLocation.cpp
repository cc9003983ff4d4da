#include "ruv/misc/files/NamedFileLocation.h"

#include <utility>

namespace {

constexpr char kNameKey[] = "Name";
constexpr char kIdKey[] = "Id";
constexpr char kPathKey[] = "Path";

}  // namespace

NamedFileLocation::NamedFileLocation(GenericPath path, UIString displayName)
    : displayName_(std::move(displayName)), path_(std::move(path))
{
}

UIString NamedFileLocation::getDisplayName() const
{
    UIString name = displayName_;
    if (!name.resolve().empty())
        return name;
    return path_.fragments().empty() ? UIString() : UIString(path_.fragments().back().name);
}

void NamedFileLocation::write(JSON::Builder& builder) const
{
    if (auto const& name = displayName_.resolve(); !name.empty())
        builder.add(kNameKey, name, true);
    builder.add(kIdKey, id().asString(), true);
    builder.startChild(kPathKey);
    path_.write(builder);
    builder.endChild();
}

bool NamedFileLocation::read(Qv::Ptr<JSON::Element> const& element)
{
    path_ = GenericPath();
    if (!element)
        return false;
    id(IdStamp(element->getString(kIdKey)));
    if (!id().valid())
        return false;
    displayName_ = element->getWString(kNameKey);
    return path_.read(element->getChild(kPathKey));
}
