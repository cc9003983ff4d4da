#include "ruv/misc/notify/Notifier.h"

template class GenericNotifier<NotifyMsg>;

void Notifier::issueNotification(NotifyMsg const& message, int type) const
{
    message.stamp(const_cast<Notifier*>(this), type);
    GenericNotifier::issueNotification(message, type);
}
