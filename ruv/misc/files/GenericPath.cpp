#include "ruv/misc/files/GenericPath.h"

#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

namespace {

using Text = WispenString<wchar_t>;
using Fragment = GenericPath::Fragment;

constexpr char kIdKey[] = "id";
constexpr char kNameKey[] = "name";
constexpr char kFragmentsKey[] = "path";

constexpr wchar_t kRoot[] = L"/";

void writeIdAndName(JSON::Builder& builder, Text const& id, Text const& name)
{
    builder.add(kIdKey, id, true);
    if (!name.empty())
        builder.add(kNameKey, name, true);
}

Text leadingRun(Text const& text, wchar_t character)
{
    return Text(text.view().substr(0, text.view().find_first_not_of(character)));
}

std::vector<Fragment> fragmentsOfLocalPath(Text const& path)
{
    std::vector<Fragment> fragments;
    if (path.startsWith(kRoot))
        fragments.push_back({kRoot, kRoot});
    if (path.empty() || path == kRoot)
        return fragments;

    wchar_t const separator = OS().files().getSeparator();
    StdVector<Text> folders;
    Qv::split(path, separator, folders, Qv::kDropEmptyPieces);

    Text id;
    for (Text const& folder : folders) {
        bool const isFirst = id.empty();
        Text const name = isFirst ? leadingRun(path, separator) + folder : folder;
        id = tidyPath(isFirst ? name : joinPaths(id, name));
        fragments.push_back({id, name});
    }
    return fragments;
}

}  // namespace

GenericPath::GenericPath(WispenString<char> const& json)
{
    GenericPath::read(JSON::parse(json));
}

void GenericPath::addFragment(Fragment const& fragment)
{
    fragments_.push_back(fragment);
}

void GenericPath::addFragment(Text const& id, Text const& name)
{
    fragments_.push_back({id, name});
}

Text GenericPath::getLastFragmentID() const
{
    return fragments_.empty() ? Text() : fragments_.back().id;
}

GenericPath GenericPath::parent() const
{
    if (fragments_.size() < 2)
        return {};
    GenericPath shortened = *this;
    shortened.fragments_.pop_back();
    return shortened;
}

void GenericPath::setFromLocalPath(Text const& path)
{
    fragments_ = fragmentsOfLocalPath(path);
}

Text GenericPath::getDisplayString() const
{
    Text text;
    for (Fragment const& fragment : fragments_)
        text = text.empty() ? fragment.name : joinPaths(text, fragment.name);
    return text;
}

Text GenericPath::asLocalPath() const
{
    return tidyPath(getDisplayString());
}

WispenString<char> GenericPath::getPersistableString() const
{
    if (id_.empty())
        return {};
    JSON::Builder builder(JSON::Builder::kLinePerPiece);
    builder.startChild(nullptr);
    write(builder);
    builder.endChild();
    return builder.getOutputUTF8();
}

void GenericPath::write(JSON::Builder& builder) const
{
    writeIdAndName(builder, id_, name_);
    if (fragments_.empty())
        return;
    builder.startArray(kFragmentsKey);
    for (Fragment const& fragment : fragments_) {
        builder.startChild(nullptr);
        writeIdAndName(builder, fragment.id, fragment.name);
        builder.endChild();
    }
    builder.endArray();
}

bool GenericPath::read(Qv::Ptr<JSON::Element> const& element)
{
    fragments_.clear();
    id_ = element ? element->getWString(kIdKey) : Text();
    if (id_.empty())
        return false;

    name_ = element->getWString(kNameKey);
    if (auto const steps = element->getChild(kFragmentsKey)) {
        for (auto const& step : steps->getChildren())
            addFragment(step->getWString(kIdKey), step->getWString(kNameKey));
    }
    return true;
}

bool GenericPath::operator==(GenericPath const& other) const
{
    return id_ == other.id_ && fragments_ == other.fragments_;
}
