#include "ruv/misc/notify/ParamTree.h"

namespace GenericParam {
namespace {

using GroupPtr = Qv::Ptr<Tree::Group>;

GroupPtr findInOrBelow(std::vector<GroupPtr> const& groups, UIString const& name)
{
    for (GroupPtr const& group : groups) {
        if (group->name.resolve() == name.resolve())
            return group;
        if (GroupPtr found = findInOrBelow(group->subGroups, name))
            return found;
    }
    return nullptr;
}

Qv::Ptr<iParam> findOwnParam(Tree::Group const& group, WispenString<char> const& id)
{
    for (auto const& param : group.params) {
        if (param->getID() == id)
            return param;
    }
    return nullptr;
}

}  // namespace

void Tree::addParam(Qv::Ptr<iParam> const& param, std::vector<UIString> const& path)
{
    GroupPtr current;
    for (UIString const& name : path) {
        GroupPtr next = findGroup(name);
        if (!next) {
            next = Qv::makePtr<Group>(name);
            (current ? current->subGroups : roots_).push_back(next);
        }
        current = std::move(next);
    }
    if (current)
        current->params.push_back(param);
}

GroupPtr Tree::findGroup(UIString const& name) const
{
    return findInOrBelow(roots_, name);
}

GroupPtr Tree::findGroupInternal(GroupPtr const& group, UIString const& name) const
{
    return group ? findInOrBelow(group->subGroups, name) : nullptr;
}

Qv::Ptr<iParam> Tree::findParam(WispenString<char> const& id) const
{
    for (GroupPtr const& root : roots_) {
        if (auto param = findOwnParam(*root, id))
            return param;
        for (GroupPtr const& subGroup : root->subGroups) {
            if (auto param = findOwnParam(*subGroup, id))
                return param;
        }
    }
    return nullptr;
}

}  // namespace GenericParam
