#pragma once

#include "ruv/misc/notify/Notifier.h"

#include <cstdint>

/// What sort of change a value server reports. It passes any code on to its listeners, also one without a name here.
enum class DataChangeType : std::int32_t {
    beginning = 0,   ///< The first of a series, such as a drag. `setValue` announces it beforehand.
    continuing = 1,  ///< One within a series.
    ending = 2,      ///< The last of a series.
    single = 3,      ///< One on its own. `setValue` announces it beforehand.
    update = 4,      ///< What `updateAndNotify`, assignment and the final event report.
};

/// A value server, whatever its value's type.
class ValServerBase : public iObject {
public:
    enum class eEventType : std::int32_t {
        changed = 0,         ///< The event has the new value.
        aboutToChange = 1,   ///< The event has the old value.
        beingDestroyed = 2,  ///< The event has the last value.
    };

    // These tell the listeners, and leave the value alone.
    virtual void notifyValChanged(DataChangeType type) = 0;
    virtual void preNotifyValChanged(DataChangeType type) = 0;
};

template <class T>
struct ValServerEvent {
    T value;
    ValServerBase::eEventType kind;
    DataChangeType changeType;
};

/// Lets a value's constructor find out that it is being made for a server.
class LastValServer {
public:
    /// Puts itself in this thread's slot.
    LastValServer() noexcept;
    virtual ~LastValServer();

    LastValServer(LastValServer const&) = delete;
    LastValServer& operator=(LastValServer const&) = delete;

    /// Takes what this thread's slot holds, or null. A server empties the slot as its constructor ends.
    static LastValServer* getLastValServer() noexcept;
};

template <class T>
class ValServer;

/// Vets the values proposed to the servers that it manages. It must outlive them, or be taken off them first.
///
/// It can bracket a batch of changes for their `MultiValClient`s by issuing the messages "StartBatch" and "EndBatch".
template <class T>
class ValManagerBase : public NotifyWithDisable {
public:
    /// May rewrite `value`. False refuses the change. By default, takes it as it is.
    virtual bool requestValChange(ValServer<T>* /*server*/, T& /*value*/) { return true; }

    /// The server is being given a manager anew, or none, or is being destroyed. Must not throw.
    virtual void releaseServer(ValServer<T>* /*server*/) {}
};

/// A value that tells its listeners of every change, even to an equal value, and of its own destruction.
///
///     ValServer<int> zoom(100);
///     ruler.registerWith(&zoom);  // A ValClient<int>.
///     zoom = 200;
///
/// Events are issued under the wildcard, so the type that a listener registers for doesn't matter. Any thread may
/// register, but the value and the manager have no lock and belong to one thread at a time. A listener that throws
/// ends that event there, and the exception reaches whoever changed the value, which stays changed.
template <class T>
class ValServer : public GenericNotifier<ValServerEvent<T>>, public ValServerBase, private LastValServer {
public:
    /// A number starts at 0.
    ValServer() : value_() { getLastValServer(); }
    explicit ValServer(T const& value) : value_(value) { getLastValServer(); }

    /// Takes only the value: neither the listeners nor the manager.
    ValServer(ValServer const& other) : ValServer(other.value_) {}

    /// Leaves the manager, then issues the final event. If either throws, the process ends.
    ~ValServer() override
    {
        setManager(nullptr);
        issue(eEventType::beingDestroyed, DataChangeType::update);
    }

    // Assignment is `updateAndNotify`, so the manager may refuse it.

    virtual ValServer& operator=(T const& value)
    {
        updateAndNotify(value);
        return *this;
    }

    virtual ValServer& operator=(ValServer const& other)
    {
        updateAndNotify(other.value_);
        return *this;
    }

    virtual bool operator==(ValServer const& other) const { return value_ == other.value_; }

    void notifyValChanged(DataChangeType type) override { issue(eEventType::changed, type); }
    void preNotifyValChanged(DataChangeType type) override { issue(eEventType::aboutToChange, type); }

    /// Stores the value as the manager leaves it, and then tells the listeners. False when the manager refuses it.
    virtual bool updateAndNotify(T const& value)
    {
        if (manager_) {
            T proposed = value;
            if (!manager_->requestValChange(this, proposed))
                return false;
            store(proposed);
        } else {
            store(value);
        }
        notifyValChanged(DataChangeType::update);
        return true;
    }

    /// Stores the value without asking the manager.
    void setValue(T const& value, DataChangeType type, bool notify)
    {
        if (notify && (type == DataChangeType::beginning || type == DataChangeType::single))
            preNotifyValChanged(type);
        store(value);
        if (notify)
            notifyValChanged(type);
    }

    operator T() const { return value_; }
    T const& getValue() const noexcept { return value_; }

    /// Nobody hears of a change made through this.
    T& getDataRef() noexcept { return value_; }

    ValManagerBase<T>* getManager() const noexcept { return manager_; }

    /// Tells the present manager, even if it is the same one, and not the new one, which isn't owned and may be null.
    void setManager(ValManagerBase<T>* manager)
    {
        if (manager_)
            manager_->releaseServer(this);
        manager_ = manager;
    }

    /// Sets the flag that all notifiers share.
    void setDebugMode(bool on) { NotifierBase::debugMode(on); }

private:
    void store(T const& value)
    {
        if (&value != &value_)
            value_ = value;
    }

    void issue(eEventType kind, DataChangeType type) const
    {
        if (this->hasClients())
            this->issueNotification({value_, kind, type}, NotifyMsgTypeDictionary::wildcardId);
    }

    T value_;
    ValManagerBase<T>* manager_ = nullptr;
};

extern template class ValServer<int>;
extern template class ValServer<unsigned>;
extern template class ValServer<WispenString<wchar_t>>;
