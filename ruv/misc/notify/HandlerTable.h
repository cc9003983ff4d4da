#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <list>

/// Plain functions to be called together, the lowest priority number first, and equals in the order of registration.
///
/// Any thread may use the table; the others wait while its handlers run. A handler must not register or deregister on
/// the table that is calling it.
class RUV_EXPORT HandlerTable {
public:
    using Handler = bool (*)(void* context);

    /// Always adds the handler, which must not be null. False only warns that the table now holds 16 or more.
    bool registerHandler(Handler function, WispenString<wchar_t> name, int priority, bool flag, void* context);

    // These remove every entry that matches, and tell whether there was one.

    /// A null context matches any.
    bool deregisterHandler(Handler function, void* context);
    bool deregisterHandler(void* context, bool flag);

    /// Calls the handlers that have the flag and exactly that name, or any name if it is empty. Their results are
    /// ignored, but an exception ends the round and reaches the caller.
    void callHandlers(WispenString<wchar_t> name, bool flag);

private:
    struct Entry {
        Handler function;
        WispenString<wchar_t> name;
        int priority;
        bool flag;
        void* context;
    };

    std::list<Entry> entries_ RUV_GUARDED_BY(lock_);
    CriticalSection lock_{"handler table"};
};
