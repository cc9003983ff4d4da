#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/JSONElement.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// A message to show when the application starts, and the store of such messages: one folder for each, named by its
/// uid, that holds its JSON in "metadata.txt".
///
///     for (StartupMessage const& message : StartupMessage::getMessages()) {
///         show(message);
///         if (!message.isRecurring())
///             message.markAsRead();
///     }
///
/// A uid comes from outside, and must not lead out of the store. One that is empty, "." or "..", or holds a slash, a
/// backslash or NUL, makes a message invalid. Disk failures aren't reported. One thread at a time.
class RUV_EXPORT StartupMessage {
public:
    StartupMessage() = default;
    explicit StartupMessage(Qv::Ptr<JSON::Element> const& element) { init(element); }

    /// Empty when the file is missing or malformed.
    explicit StartupMessage(WispenString<wchar_t> const& file);

    /// Replaces all fields. They become empty for null, and for an element without a "UID".
    void init(Qv::Ptr<JSON::Element> const& element);

    /// For a `build` that isn't empty, the running build's label is written, whatever the field holds.
    [[nodiscard]] WispenString<wchar_t> asJSON() const;

    /// Writes the message's folder into `folder`, or for the empty text into `location()`. An empty `build` first
    /// becomes the running one, so a saved message ends with its build. Does nothing for an invalid message.
    void save(WispenString<wchar_t> folder = {}) const;

    /// Whether the local time is past `expiry`, or the message is for another build.
    [[nodiscard]] bool hasExpired() const;

    /// True unless `presentation` is exactly "once".
    [[nodiscard]] bool isRecurring() const;

    /// Deletes the message from the store. Does nothing for an invalid one.
    void markAsRead() const;

    /// The store: "Messages" in the user data folder.
    [[nodiscard]] static WispenString<wchar_t> location();

    /// The folder of one message. The uid isn't checked.
    [[nodiscard]] static WispenString<wchar_t> location(WispenString<wchar_t> const& uid);

    /// Whether that folder exists, as it still does once the message is deleted. False for a uid that would lead
    /// elsewhere.
    [[nodiscard]] static bool exists(WispenString<wchar_t> const& uid);

    /// Deletes the folder's files, if "metadata.txt" is among them. The folder and its sub-folders stay.
    static void deleteMessage(WispenString<wchar_t> const& folder);

    static void clearAll();

    /// The current messages, in no particular order. Deletes those that are invalid or have expired.
    [[nodiscard]] static std::vector<StartupMessage> getMessages();

    WispenString<wchar_t> title;
    WispenString<wchar_t> description;
    WispenString<wchar_t> image;

    /// Such as "2030-01-31T18:00:00", or empty for never. Compared as text, so a bare date ends as that day begins.
    WispenString<wchar_t> expiry;

    WispenString<wchar_t> uid;
    WispenString<wchar_t> presentation;
    mutable WispenString<wchar_t> build;  ///< A version label, or empty for every build.
};
