#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/XY.h"
#include "ruv/misc/notify/Notifier.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/iSettings.h"

class TextFile;

template <class T>
class PrefVal;

/// The user's named settings, kept as text in one section of `UserConfig()`. Reach them through `prefs()`.
///
///     prefs().setPreference("Track height", 40);
///     int const height = prefs().getPreference("Track height", 32);
///
/// Nothing reports a failure. Listeners hear only of the changes that a `PrefVal` makes. Any thread may call.
class RUV_EXPORT EditorPreferences {
public:
    using Text = WispenString<char>;
    using WideText = WispenString<wchar_t>;

    static constexpr char kSection[] = "EditorPreferences";
    static constexpr int kShutdownOrder = 800;

    EditorPreferences() { init(); }
    virtual ~EditorPreferences() = default;

    /// There is nothing to prepare.
    void init() {}

    /// Destroys the object of `prefs()`, and with it the registrations of its listeners. Runs among the `Shutdown`
    /// callbacks.
    static void shutdown(Shutdown::eExitType);

    void setPreference(Text const& name, Text const& value) const;
    void setPreference(Text const& name, char const* value) const { setPreference(name, Text(value)); }
    void setPreference(Text const& name, WideText const& value) const;
    void setPreference(Text const& name, wchar_t const* value) const { setPreference(name, WideText(value)); }
    void setPreference(Text const& name, int value) const;
    void setPreference(Text const& name, long value) const;
    void setPreference(Text const& name, bool value) const;
    void setPreference(Text const& name, double value) const;
    void setPreference(Text const& name, XY<int> const& value) const;

    // Each read gives `fallback` when nothing is stored under the name.

    [[nodiscard]] Text getPreference(Text const& name, Text const& fallback) const;
    [[nodiscard]] Text getPreference(Text const& name, char const* fallback) const;
    [[nodiscard]] WideText getPreference(Text const& name, WideText const& fallback) const;
    [[nodiscard]] WideText getPreference(Text const& name, wchar_t const* fallback) const;

    /// These two read as `RegistryConfig` does: what is no number gives 0.
    [[nodiscard]] int getPreference(Text const& name, int fallback) const;
    [[nodiscard]] double getPreference(Text const& name, double fallback) const;

    /// Decimal only. What is no number gives `fallback`.
    [[nodiscard]] long getPreference(Text const& name, long fallback) const;

    /// Any text but exactly "true" gives false, where `RegistryConfig` would give `fallback`.
    [[nodiscard]] bool getPreference(Text const& name, bool fallback) const;

    /// What is no point gives the unset `PersistableXY`, not `fallback`.
    [[nodiscard]] XY<int> getPreference(Text const& name, XY<int> const& fallback) const;

    /// A preference whose text is empty stays in the store.
    void removePreference(Text const& name);

    /// Lists every preference. The first replaces what the vector holds, and the second appends.
    void getAVPairs(StdVector<iSettings::NameValuePair>& pairs) const;
    void getAVPairs(Vector<Text>& names, Vector<Text>& values) const;

    /// The type of the messages about one preference. Their text is its name, and they have no payload.
    [[nodiscard]] static int makeNotificationType(Text name);

    /// Listens to one preference, or for an empty name to all, for as long as the guard is held.
    [[nodiscard]] Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, NotifyMsg>> callback, Text name);

    // The export file carries settings to another installation. It is a text of sections: each is a heading, at the
    // start or after a blank line, and the lines up to the next blank one.

    /// Bits that choose sections. For key assignments, take turns with the other users of `KeybindingManager`.
    enum eFileSection : unsigned {
        kPreferencesSection = 1,
        kKeyAssignmentsSection = 2,
    };

    static constexpr int kNoSection = -1;

    /// Replaces the file. The preferences are sorted by name. False for no path, no bits, or a failure to write.
    [[nodiscard]] bool exportTo(WideText const& path, unsigned sections) const;

    /// False when the file can't be loaded. A section that it lacks changes nothing.
    [[nodiscard]] bool importFrom(WideText const& path, unsigned sections) const;

    /// Appends "name=value" for each preference. Line ends, and '=' in a name, are escaped with the character DLE.
    void exportTo(Vector<Text>& lines) const;

    /// Stores the preferences of such lines and skips other lines. Removes nothing, and tells no listener.
    void importFrom(Vector<Text> const& lines) const;

    /// That of the preferences.
    [[nodiscard]] Text getSectionHeading() const;

    void startPrefsFileSection(TextFile& file, Text const& heading) const;

    /// The index of the line after the heading, or `kNoSection`. The heading's line may hold other text too.
    [[nodiscard]] int findPrefsFileSection(TextFile const& file, Text const& heading) const;

    /// Appends the section's lines, without the heading.
    void getPrefsFileSection(TextFile const& file, Text const& heading, Vector<Text>& lines) const;

private:
    template <class T>
    friend class PrefVal;

    void announceChange(Text const& name) const;

    Notifier notifier_;
};

/// The process's preferences, made on first use by any thread. The reference is good until the shutdown, after which
/// the next call makes a new object.
RUV_EXPORT EditorPreferences& prefs();
