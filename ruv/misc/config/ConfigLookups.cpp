#include "ruv/misc/config/ConfigLookups.h"

#include "ruv/misc/config/ConfigLog.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TolerantEq.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Text = WispenString<char>;

/// The texts that `config_string` has handed out, by lower-case name. None is ever changed or removed.
struct OverriddenTexts {
    CriticalSection lock{"config_string"};
    std::unordered_map<Text, Text> byName;
};

OverriddenTexts& overriddenTexts()
{
    static NoDestructor<OverriddenTexts> texts;
    return *texts;
}

// The uneven line ends and the stray ')' are part of the log's format. The analysis can't follow a guard that a
// function returns, such as `keepLinesTogether`'s, so these three go unchecked.

void logInt(char const* name, int value, int dflt, int min, int max) RUV_NO_THREAD_SAFETY_ANALYSIS
{
    ConfigLog& log = ConfigLog::instance();
    auto const together = log.keepLinesTogether();
    if (min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max())
        log.log("# Default overridden: dflt %d", dflt);
    else
        log.log("# Default overridden: dflt %d, min %d, max %d", dflt, min, max);
    log.log("%s %d\n", name, value);
}

void logDouble(char const* name, double value, double dflt) RUV_NO_THREAD_SAFETY_ANALYSIS
{
    ConfigLog& log = ConfigLog::instance();
    auto const together = log.keepLinesTogether();
    log.log("# Default overridden: dflt %.4f\n", dflt);
    log.log("%s %.4f\n", name, value);
}

void logText(char const* name, char const* value, Text const& dflt) RUV_NO_THREAD_SAFETY_ANALYSIS
{
    ConfigLog& log = ConfigLog::instance();
    auto const together = log.keepLinesTogether();
    log.log("# Default overridden: dflt %s)\n", dflt.c_str());
    log.log("%s %s\n", name, value);
}

}  // namespace

int config_int(char const* name, int dflt, int min, int max)
{
    int const value = GlobalConfig().getValue(name, dflt);
    if (value == dflt)
        return value;
    int const limited = std::min(std::max(value, min), max);  // `std::clamp` forbids limits that cross.
    logInt(name, limited, dflt, min, max);
    return limited;
}

double config_double(char const* name, double dflt)
{
    double const value = GlobalConfig().getValue(name, dflt);
    if (!TolerantEq(value, dflt))
        logDouble(name, value, dflt);
    return value;
}

void config_string(char const* name, char* buffer, int length, char const* dflt)
{
    Text const fallback = dflt;  // It may lie in the buffer.
    Qv::detail::copyTerminated(GlobalConfig().getValue(name, fallback), buffer, length);
    if (fallback != buffer)
        logText(name, buffer, fallback);
}

char const* config_string(char const* name, char const* dflt)
{
    Text const key = Qv::toLower(Text(name));
    OverriddenTexts& texts = overriddenTexts();
    ScopedLock const held(texts.lock);
    if (auto const known = texts.byName.find(key); known != texts.byName.end())
        return known->second.c_str();

    Text const value = GlobalConfig().getValue(name, dflt);
    if (value == dflt)
        return dflt;
    char const* const kept = texts.byName.emplace(key, value).first->second.c_str();
    logText(name, kept, dflt);
    return kept;
}

bool config_Bool(char const* name, bool dflt)
{
    return GlobalConfig().getValue(name, dflt);
}

Cookie config_cookie(char const* name, Cookie const& dflt)
{
    return GlobalConfig().getValue(name, dflt);
}

IdStamp config_IdStamp(char const* name, IdStamp const& dflt)
{
    return GlobalConfig().getValue(name, dflt);
}
