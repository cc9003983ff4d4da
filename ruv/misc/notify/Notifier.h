#pragma once

#include "ruv/misc/notify/EnableDisable.h"
#include "ruv/misc/notify/GenericNotifier.h"
#include "ruv/misc/notify/NotifyMsg.h"
#include "ruv/platform/base/Export.h"

extern template class GenericNotifier<NotifyMsg>;

/// The notifier of text messages.
class RUV_EXPORT Notifier : public GenericNotifier<NotifyMsg> {
public:
    /// First writes the type, and this notifier as the sender, into the caller's message, const though that is.
    void issueNotification(NotifyMsg const& message, int type) const override;
};

/// A notifier whose subclass can be silenced, or can speak through another notifier.
class RUV_EXPORT NotifyWithDisable : public Notifier {
public:
    /// Where the subclass is to issue its messages, and its clients are to register. By default, here.
    virtual Notifier* getNotify() { return this; }

    // These nest. They stop only the operations of a `ListServer`: `issueNotification` always delivers.
    void disableNotifications() noexcept { switch_.disable(); }
    void enableNotifications() noexcept { switch_.enable(); }
    bool notificationsEnabled() const noexcept { return switch_.enabled(); }

private:
    EnableDisable switch_;
};
