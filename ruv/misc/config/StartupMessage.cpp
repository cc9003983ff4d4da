#include "ruv/misc/config/StartupMessage.h"

#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/media/DateRange.h"
#include "ruv/misc/media/detail/Calendar.h"
#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/VersionLabel.h"
#include "ruv/platform/os/OS.h"

#include <tuple>
#include <utility>

namespace {

using Text = WispenString<wchar_t>;

constexpr char kUidKey[] = "UID";
constexpr char kBuildKey[] = "Build";

struct StoredField {
    char const* key;
    Text StartupMessage::*member;
};

/// In the order of writing. The build, which has rules of its own, comes after them.
constexpr StoredField kPlainFields[] = {
    {"Title", &StartupMessage::title},   {"Description", &StartupMessage::description},
    {"Image", &StartupMessage::image},   {kUidKey, &StartupMessage::uid},
    {"Expiry", &StartupMessage::expiry}, {"Presentation", &StartupMessage::presentation},
};

/// Whether the uid, joined to a folder, could name something other than one of its entries.
bool leadsElsewhere(Text const& uid)
{
    return uid == L"." || uid == L".." || uid.contains(L'/') || uid.contains(L'\\') || uid.contains(L'\0');
}

bool isValid(StartupMessage const& message)
{
    return !message.uid.empty() && !leadsElsewhere(message.uid);
}

Text metadataIn(Text const& folder)
{
    return joinPaths(folder, L"metadata.txt");
}

StdVector<Text> messageFolders()
{
    StdVector<Text> folders;
    getDirectoryContents(StartupMessage::location(), kAnyFileName, folders, kListNoFiles);
    return folders;
}

bool hasPassed(Text const& time)
{
    return toUTF8(Qv::detail::formatTime("%Y-%m-%dT%H:%M:%S", DateRange::getTodaysDate())) > toUTF8(time);
}

}  // namespace

StartupMessage::StartupMessage(Text const& file) : StartupMessage(JSON::parseFile(file)) {}

void StartupMessage::init(Qv::Ptr<JSON::Element> const& element)
{
    *this = StartupMessage();
    if (!element || element->getString(kUidKey).empty())
        return;
    for (StoredField const& field : kPlainFields)
        this->*field.member = element->getWString(field.key);
    build = element->getWString(kBuildKey);
}

Text StartupMessage::asJSON() const
{
    JSON::Builder builder(JSON::Builder::kLinePerPiece);
    builder.startChild(nullptr);
    for (StoredField const& field : kPlainFields)
        builder.add(field.key, this->*field.member, true);
    if (!build.empty())
        builder.add(kBuildKey, Qv::getVersionLabel(), true);
    builder.endChild();
    return builder.getOutput();
}

void StartupMessage::save(Text folder) const
{
    if (!isValid(*this))
        return;
    if (build.empty())
        build = Qv::getVersionLabel();

    if (folder.empty())
        folder = location();
    // A folder that can't be made makes the save below fail, which is as far as a failure goes here.
    if (!fileExists(folder))
        std::ignore = OS().files().createDirectory(folder);
    Text const ownFolder = joinPaths(folder, uid);
    std::ignore = OS().files().createDirectory(ownFolder);

    TextFile metadata(metadataIn(ownFolder), false);
    metadata.appendLine(asJSON());
    metadata.save();
}

bool StartupMessage::hasExpired() const
{
    return (!expiry.empty() && hasPassed(expiry)) || (!build.empty() && build != Qv::getVersionLabel());
}

bool StartupMessage::isRecurring() const
{
    return presentation != L"once";
}

void StartupMessage::markAsRead() const
{
    if (isValid(*this))
        deleteMessage(location(uid));
}

Text StartupMessage::location()
{
    return joinPaths(Qv::Application::instance().getUserDataDir(), L"Messages");
}

Text StartupMessage::location(Text const& uid)
{
    return joinPaths(location(), uid);
}

bool StartupMessage::exists(Text const& uid)
{
    return !leadsElsewhere(uid) && fileExists(location(uid));
}

void StartupMessage::deleteMessage(Text const& folder)
{
    if (fileExists(metadataIn(folder)))
        deleteDirectoryContents(folder, kAnyFileName);
}

void StartupMessage::clearAll()
{
    for (Text const& folder : messageFolders())
        deleteMessage(folder);
}

std::vector<StartupMessage> StartupMessage::getMessages()
{
    std::vector<StartupMessage> messages;
    for (Text const& folder : messageFolders()) {
        StartupMessage message(metadataIn(folder));
        if (isValid(message) && !message.hasExpired())
            messages.push_back(std::move(message));
        else
            deleteMessage(folder);
    }
    return messages;
}
