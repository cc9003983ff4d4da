#pragma once

class NotifyMsg;

/// The handlers of an object that receives messages. They are for its subclasses and its owner to call: no notifier
/// does.
class NotifiableBase {
public:
    virtual ~NotifiableBase() = default;

    virtual int notify(NotifyMsg const&) { return 0; }
    virtual int destroy(NotifyMsg const&) { return 0; }
};

/// The base of the objects that receive messages.
class Notifiable : public NotifiableBase {};
