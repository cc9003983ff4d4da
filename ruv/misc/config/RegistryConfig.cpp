#include "ruv/misc/config/RegistryConfig.h"

#include "ruv/misc/config/configb.h"
#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/core/BoolText.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

RegistryConfig::RegistryConfig(Qv::Ptr<iSettings> store, WispenString<wchar_t> const& textLayerPath)
    : store_(std::move(store))
{
    if (OS().files().fileExists(textLayerPath))
        textLayer_ = Qv::makeExternalPtr<configb>(textLayerPath);
}

RegistryConfig::~RegistryConfig() = default;

iSettings::eResult RegistryConfig::setValue(Text const& name, Text const& value, Text const& section)
{
    return store_->set(name.c_str(), value.c_str(), section.c_str());
}

iSettings::eResult RegistryConfig::setValue(Text const& name, char const* value, Text const& section)
{
    return setValue(name, Text(value), section);
}

iSettings::eResult RegistryConfig::setValue(Text const& name, int value, Text const& section)
{
    return setValue(name, Qv::StringFromInteger(value), section);
}

iSettings::eResult RegistryConfig::setValue(Text const& name, bool value, Text const& section)
{
    return setValue(name, BoolAsString(value), section);
}

iSettings::eResult RegistryConfig::setValue(Text const& name, double value, Text const& section)
{
    return setValue(name, Qv::StringFromFloat(value), section);
}

iSettings::eResult RegistryConfig::setValue(Text const& name, IdStamp const& value, Text const& section)
{
    return setValue(name, value.asString(), section);
}

iSettings::eResult RegistryConfig::setValue(Text const& name, Cookie const& value, Text const& section)
{
    return setValue(name, value.asString(/*showSubType=*/false), section);
}

iSettings::eResult RegistryConfig::removeValue(Text const& name, Text const& section)
{
    return store_->remove(name.c_str(), section.c_str());
}

RegistryConfig::Text RegistryConfig::getValue(Text const& name, Text const& fallback, Text const& section) const
{
    Text value;
    if (textLayer_ && section.empty())
        textLayer_->in(name, value);
    return value.empty() ? store_->get(name.c_str(), fallback.c_str(), section.c_str()) : value;
}

RegistryConfig::Text RegistryConfig::getValue(Text const& name, char const* fallback, Text const& section) const
{
    return getValue(name, Text(fallback), section);
}

int RegistryConfig::getValue(Text const& name, int fallback, Text const& section) const
{
    Text const text = getValue(name, Qv::StringFromInteger(fallback), section);
    bool const isHexadecimal = text.size() > 1 && Qv::toLower(text[1]) == 'x';
    return Qv::detail::leadingInt(text, isHexadecimal ? Qv::detail::kHexadecimal : Qv::detail::kDecimal);
}

bool RegistryConfig::getValue(Text const& name, bool fallback, Text const& section) const
{
    bool recognised = false;
    bool const value = BoolFromString(getValue(name, BoolAsString(fallback), section), recognised);
    return recognised ? value : fallback;
}

double RegistryConfig::getValue(Text const& name, double fallback, Text const& section) const
{
    return Qv::detail::leadingDouble(getValue(name, Qv::StringFromFloat(fallback), section));
}

Cookie RegistryConfig::getValue(Text const& name, Cookie const& fallback, Text const& section) const
{
    return Cookie(getValue(name, fallback.asString(/*showSubType=*/false), section).c_str(), /*takeSubType=*/false);
}

IdStamp RegistryConfig::getValue(Text const& name, IdStamp const& fallback, Text const& section) const
{
    return IdStamp(getValue(name, fallback.asString(), section));
}

bool RegistryConfig::getMultipleValues(StdVector<iSettings::NameValuePair>& pairs, Text const& section) const
{
    return store_->list(pairs, section.c_str());
}

void RegistryConfig::getMultipleValues(Vector<Text>& names, Vector<Text>& values, Text const& section) const
{
    StdVector<iSettings::NameValuePair> pairs;
    getMultipleValues(pairs, section);
    for (auto const& [name, value] : pairs) {
        names.add(name);
        values.add(value);
    }
}

RegistryConfig& UserConfig()
{
    static NoDestructor<RegistryConfig> config(OS().shell().getSettings(iSettings::eType::user),
                                               OS().files().getConfigLocation() + L"userconfig.dat");
    return *config;
}

RegistryConfig& GlobalConfig()
{
    static NoDestructor<RegistryConfig> config(OS().shell().getSettings(iSettings::eType::global),
                                               getConfigDatLocation());
    return *config;
}

WispenString<wchar_t> getConfigDatLocation()
{
    WispenString<wchar_t> const fileName = L"config.dat";
    auto const usersOwn = joinPaths(joinPaths(Qv::Application::instance().getUserDataDir(), L"Preferences"), fileName);
    return OS().files().fileExists(usersOwn) ? usersOwn : joinPaths(OS().files().getConfigLocation(), fileName);
}
