#include "ruv/misc/config/EditorPreferences.h"

#include "ruv/misc/config/PersistableXY.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/core/BoolText.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/ScopedLock.h"
#include "ruv/platform/base/TextEncoding.h"

#include <memory>

namespace {

using Text = EditorPreferences::Text;
using WideText = EditorPreferences::WideText;

/// What the reads and writes pass to the store. Built once, so that they needn't allocate it.
Text const& section()
{
    static NoDestructor<Text> const text(EditorPreferences::kSection);
    return *text;
}

Text pointAsText(XY<int> const& point)
{
    return "(" + Qv::StringFromInteger(point.x) + ',' + Qv::StringFromInteger(point.y) + ')';
}

/// Owns the object of `prefs()`.
class SharedPreferences {
public:
    static SharedPreferences& instance()
    {
        static NoDestructor<SharedPreferences> shared;
        return *shared;
    }

    EditorPreferences& findOrMake()
    {
        ScopedLock const held(lock_);
        if (!preferences_) {
            Shutdown::addCallback(&EditorPreferences::shutdown, EditorPreferences::kShutdownOrder);
            preferences_ = std::make_unique<EditorPreferences>();
        }
        return *preferences_;
    }

    /// The caller destroys it outside the lock, since releasing a listener can run any code.
    std::unique_ptr<EditorPreferences> take()
    {
        ScopedLock const held(lock_);
        return std::move(preferences_);
    }

private:
    CriticalSection lock_{"editor preferences"};
    std::unique_ptr<EditorPreferences> preferences_;
};

}  // namespace

EditorPreferences& prefs()
{
    return SharedPreferences::instance().findOrMake();
}

void EditorPreferences::shutdown(Shutdown::eExitType)
{
    SharedPreferences::instance().take().reset();
}

void EditorPreferences::setPreference(Text const& name, Text const& value) const
{
    UserConfig().setValue(name, value, section());
}

void EditorPreferences::setPreference(Text const& name, WideText const& value) const
{
    setPreference(name, toUTF8(value));
}

void EditorPreferences::setPreference(Text const& name, int value) const
{
    setPreference(name, Qv::StringFromInteger(value));
}

void EditorPreferences::setPreference(Text const& name, long value) const
{
    setPreference(name, Qv::WStringFromInteger(value));
}

void EditorPreferences::setPreference(Text const& name, bool value) const
{
    setPreference(name, BoolAsString(value));
}

void EditorPreferences::setPreference(Text const& name, double value) const
{
    setPreference(name, Qv::StringFromFloat(value));
}

void EditorPreferences::setPreference(Text const& name, XY<int> const& value) const
{
    setPreference(name, pointAsText(value));
}

Text EditorPreferences::getPreference(Text const& name, Text const& fallback) const
{
    return UserConfig().getValue(name, fallback, section());
}

Text EditorPreferences::getPreference(Text const& name, char const* fallback) const
{
    return getPreference(name, Text(fallback));
}

WideText EditorPreferences::getPreference(Text const& name, WideText const& fallback) const
{
    return fromUTF8(getPreference(name, toUTF8(fallback)));
}

WideText EditorPreferences::getPreference(Text const& name, wchar_t const* fallback) const
{
    return getPreference(name, WideText(fallback));
}

int EditorPreferences::getPreference(Text const& name, int fallback) const
{
    return UserConfig().getValue(name, fallback, section());
}

double EditorPreferences::getPreference(Text const& name, double fallback) const
{
    return UserConfig().getValue(name, fallback, section());
}

long EditorPreferences::getPreference(Text const& name, long fallback) const
{
    return Qv::Int64FromWString(getPreference(name, WideText()), fallback);
}

bool EditorPreferences::getPreference(Text const& name, bool fallback) const
{
    bool recognised = false;
    return BoolFromString(getPreference(name, BoolAsString(fallback)), recognised);
}

XY<int> EditorPreferences::getPreference(Text const& name, XY<int> const& fallback) const
{
    return PersistableXY<int>(getPreference(name, pointAsText(fallback)));
}

void EditorPreferences::removePreference(Text const& name)
{
    if (!getPreference(name, Text()).empty())
        UserConfig().removeValue(name, section());
}

void EditorPreferences::getAVPairs(StdVector<iSettings::NameValuePair>& pairs) const
{
    UserConfig().getMultipleValues(pairs, section());
}

void EditorPreferences::getAVPairs(Vector<Text>& names, Vector<Text>& values) const
{
    UserConfig().getMultipleValues(names, values, section());
}

int EditorPreferences::makeNotificationType(Text name)
{
    return NotifyMsgTypeDictionary::instance().intern("EditorPreferences:" + name);
}

Qv::Ptr<Qv::Guard> EditorPreferences::addListener(Qv::Ptr<iCallbackBase<int, NotifyMsg>> callback, Text name)
{
    int const type = name.empty() ? NotifyMsgTypeDictionary::wildcardId : makeNotificationType(name);
    return notifier_.registerNotification(callback, type);
}

void EditorPreferences::announceChange(Text const& name) const
{
    int const type = makeNotificationType(name);
    notifier_.issueNotification(NotifyMsg(name, type), type);
}
