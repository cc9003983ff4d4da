#include "ruv/misc/files/FolderLocationText.h"

namespace {

constexpr ResId kDesktopText{13024};
constexpr ResId kUserDataText{13025};
constexpr ResId kMusicText{13026};
constexpr ResId kPicturesText{13027};
constexpr ResId kVideosText{13028};
constexpr ResId kHomeText{13029};
constexpr ResId kDownloadsText{13807};

}  // namespace

UIString getDisplayString(iShell::eFolderLocation location)
{
    using Location = iShell::eFolderLocation;
    switch (location) {
    case Location::desktop:
        return kDesktopText;
    case Location::userData:
        return kUserDataText;
    case Location::home:
        return kHomeText;
    case Location::music:
        return kMusicText;
    case Location::pictures:
        return kPicturesText;
    case Location::videos:
        return kVideosText;
    case Location::downloads:
        return kDownloadsText;
    default:
        return ResId::none;
    }
}
