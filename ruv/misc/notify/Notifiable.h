#pragma once

#include "ruv/platform/base/Export.h"

class NotifyMsg;

/// The handlers of an object that receives messages. They are for its subclasses and its owner to call: no notifier
/// does.
class RUV_EXPORT NotifiableBase {
public:
    virtual ~NotifiableBase() = default;

    virtual int notify(NotifyMsg const&) { return 0; }
    virtual int destroy(NotifyMsg const&) { return 0; }
};

/// The base of the objects that receive messages.
class RUV_EXPORT Notifiable : public NotifiableBase {};
