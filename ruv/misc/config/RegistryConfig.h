#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iSettings.h"

class Cookie;
class IdStamp;
class configb;

/// Typed settings, kept as text in one of the platform's stores, under an optional read-only text layer.
///
///     UserConfig().setValue("Zoom", 3, "Timeline");
///     int const zoom = UserConfig().getValue("Zoom", 1, "Timeline");
///
/// The text layer is a `configb` file, read once. A value in it that isn't empty holds over the store's, but only for
/// reads without a section. Its names ignore letter case; the store's don't. Any thread may call.
class RUV_EXPORT RegistryConfig {
public:
    using Text = WispenString<char>;

    /// `store` isn't null. There is no text layer when the file doesn't exist.
    RegistryConfig(Qv::Ptr<iSettings> store, WispenString<wchar_t> const& textLayerPath);
    ~RegistryConfig();

    RegistryConfig(RegistryConfig const&) = delete;
    RegistryConfig& operator=(RegistryConfig const&) = delete;

    // Changes go to the store, even for a name that the text layer hides.

    iSettings::eResult setValue(Text const& name, Text const& value, Text const& section = {});
    iSettings::eResult setValue(Text const& name, char const* value, Text const& section = {});
    iSettings::eResult setValue(Text const& name, int value, Text const& section = {});
    iSettings::eResult setValue(Text const& name, bool value, Text const& section = {});
    iSettings::eResult setValue(Text const& name, double value, Text const& section = {});
    iSettings::eResult setValue(Text const& name, IdStamp const& value, Text const& section = {});

    /// The sub-type isn't stored.
    iSettings::eResult setValue(Text const& name, Cookie const& value, Text const& section = {});

    iSettings::eResult removeValue(Text const& name, Text const& section = {});

    // Each read gives `fallback` when nothing is stored under the name.

    [[nodiscard]] Text getValue(Text const& name, Text const& fallback, Text const& section = {}) const;
    [[nodiscard]] Text getValue(Text const& name, char const* fallback, Text const& section = {}) const;

    /// Hexadecimal when the second character is 'x' or 'X', else decimal; the low 32 bits. What is no number gives 0.
    [[nodiscard]] int getValue(Text const& name, int fallback, Text const& section = {}) const;

    /// Any text but exactly "true" or "false" gives `fallback`.
    [[nodiscard]] bool getValue(Text const& name, bool fallback, Text const& section = {}) const;

    /// What is no number gives 0.
    [[nodiscard]] double getValue(Text const& name, double fallback, Text const& section = {}) const;

    /// For these two, a text that doesn't parse gives an invalid identifier, not `fallback`.
    [[nodiscard]] Cookie getValue(Text const& name, Cookie const& fallback, Text const& section = {}) const;
    [[nodiscard]] IdStamp getValue(Text const& name, IdStamp const& fallback, Text const& section = {}) const;

    /// Wide text would be taken for `true`: convert it to UTF-8.
    void setValue(Text const& name, wchar_t const* value, Text const& section = {}) = delete;
    void getValue(Text const& name, wchar_t const* fallback, Text const& section = {}) const = delete;

    /// Lists a section of the store, never the text layer, as `iSettings::list` does.
    bool getMultipleValues(StdVector<iSettings::NameValuePair>& pairs, Text const& section = {}) const;

    /// The same, appended to what the two vectors hold.
    void getMultipleValues(Vector<Text>& names, Vector<Text>& values, Text const& section = {}) const;

private:
    Qv::Ptr<iSettings> store_;
    Qv::ExternalPtr<configb> textLayer_;
};

// The two process-wide stores. Each is made on first use, which makes no stamp or cookie, and is never destroyed.

/// The user's settings, under "userconfig.dat" in the configuration folder.
RUV_EXPORT RegistryConfig& UserConfig();

/// The installation's settings, under the file at `getConfigDatLocation()`.
RUV_EXPORT RegistryConfig& GlobalConfig();

/// "Preferences/config.dat" in the user data folder when that exists; else "config.dat" in the configuration folder,
/// whether it exists or not.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getConfigDatLocation();
