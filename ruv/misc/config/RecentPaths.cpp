#include "ruv/misc/config/RecentPaths.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>

namespace {

constexpr wchar_t kPathDivider = L'|';

}  // namespace

RecentPaths& RecentPaths::instance()
{
    static NoDestructor<RecentPaths> list{WispenString<char>()};
    return *list;
}

RecentPaths::RecentPaths(WispenString<char> fileSystemID) : fileSystemID_(std::move(fileSystemID))
{
    restore();
}

WispenString<char> RecentPaths::getPrefKey() const
{
    WispenString<char> key = "Recent Paths";
    if (!fileSystemID_.empty())
        key.append(' ').append(fileSystemID_);
    return key;
}

void RecentPaths::setFileSystemID(WispenString<char> const& id)
{
    fileSystemID_ = id;
    restore();
}

void RecentPaths::restore()
{
    paths_.clear();
    Path const stored = prefs().getPreference(getPrefKey(), Path());
    if (!stored.empty())
        Qv::split(stored, kPathDivider, paths_, Qv::kDropEmptyPieces);
}

void RecentPaths::save()
{
    Path joined;
    for (Path const& path : paths_) {
        if (!joined.empty())
            joined += kPathDivider;
        joined += path;
    }
    prefs().setPreference(getPrefKey(), joined);
}

void RecentPaths::add(Path const& path)
{
    if (std::ranges::find(paths_, path) != paths_.end())
        return;
    if (paths_.size() >= kCapacity)
        paths_.erase(paths_.begin());
    paths_.push_back(path);
    save();
    announce(path, Event::eKind::added);
}

void RecentPaths::clear()
{
    paths_.clear();
    save();
    announce({}, Event::eKind::cleared);
}

Qv::Ptr<Qv::Guard> RecentPaths::addListener(Qv::Ptr<iCallbackBase<int, NotifyMsg>> const& callback)
{
    return notifier_.registerNotification(callback, NotifyMsgTypeDictionary::wildcardId);
}

void RecentPaths::announce(Path const& path, Event::eKind kind) const
{
    Qv::Ptr<iObject> const event = new Event(path, kind);
    notifier_.issueNotification(NotifyMsg(event), NotifyMsgTypeDictionary::wildcardId);
}
