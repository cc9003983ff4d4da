#pragma once

#include "ruv/misc/core/Identified.h"
#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/notify/iParam.h"
#include "ruv/platform/base/Export.h"

#include <utility>
#include <vector>

namespace GenericParam {

/// Parameters arranged for display in named groups.
///
///     tree.addParam(bitRate, {L"Video", L"Encoder"});
///
/// Names are compared by their resolved texts, and like ids with regard to case. A search resolves the names that it
/// meets, so one thread at a time, even for the const operations.
class RUV_EXPORT Tree {
public:
    class Group : public iObject, public Identified {
    public:
        explicit Group(UIString groupName) : name(std::move(groupName)) {}

        UIString name;
        WispenVector<Qv::Ptr<iParam>> params;   ///< In the order added.
        std::vector<Qv::Ptr<Group>> subGroups;  ///< Oldest first.
    };

    /// The outermost groups, oldest first.
    std::vector<Qv::Ptr<Group>> const& getRoot() const noexcept { return roots_; }

    void clear() noexcept { roots_.clear(); }

    /// Appends the parameter, which must not be null, to the last group of `path`. An empty path does nothing.
    ///
    /// Missing groups are made. A group that exists is used where it stands, even outside the path so far, so no name
    /// occurs twice in the tree.
    void addParam(Qv::Ptr<iParam> const& param, std::vector<UIString> const& path);

    // The searches give the first match, depth first, or null.

    [[nodiscard]] Qv::Ptr<Group> findGroup(UIString const& name) const;

    /// Looks only below `group`.
    [[nodiscard]] Qv::Ptr<Group> findGroupInternal(Qv::Ptr<Group> const& group, UIString const& name) const;

    /// Looks only in the outermost groups and their direct sub-groups.
    [[nodiscard]] Qv::Ptr<iParam> findParam(WispenString<char> const& id) const;

private:
    std::vector<Qv::Ptr<Group>> roots_;
};

}  // namespace GenericParam
