#pragma once

#include "ruv/misc/core/DLList.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/notify/NotifyMsgTypeDictionary.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

class Notifier;

/// What the copies of a `NotifyMsg` share.
class RUV_EXPORT NotifyMsgRep : public DLListRec {
public:
    NotifyMsgRep(WispenString<char> const& text, Qv::Ptr<iObject> const& payload) : text_(text), payload_(payload) {}

    void incRef() noexcept { ++count_; }

    /// Gives the new count. Whoever gets 0 deletes the object.
    [[nodiscard]] std::uint32_t decRef() noexcept { return --count_; }

    operator char const*() const noexcept { return text_.c_str(); }

private:
    friend class NotifyMsg;

    Qv::RefCount count_ = 0;
    WispenString<char> text_;
    Notifier* sender_ = nullptr;
    Qv::Ptr<iObject> payload_;
};

/// The event of a `Notifier`: a text in UTF-8, perhaps an object, a type and a sender.
///
/// Copies share all but the type, and may be made and released on any thread. Issuing writes to the message, so two
/// threads must not issue it, or copies of it, at once.
class RUV_EXPORT NotifyMsg {
public:
    /// Has no representation: no text, no payload, and never a sender.
    NotifyMsg() = default;

    // Without a type of its own, a message has the wildcard.
    explicit NotifyMsg(Qv::Ptr<iObject> const& payload);
    NotifyMsg(WispenString<char> const& text, Qv::Ptr<iObject> const& payload);
    NotifyMsg(WispenString<wchar_t> const& text, Qv::Ptr<iObject> const& payload);
    NotifyMsg(WispenString<char> const& text, int type);
    NotifyMsg(WispenString<wchar_t> const& text, int type);

    NotifyMsg(NotifyMsg const& other) noexcept;
    NotifyMsg& operator=(NotifyMsg const& other) noexcept;
    ~NotifyMsg();

    /// The text, but null for a default message. Prefer `text()`.
    operator char const*() const noexcept { return rep_ ? static_cast<char const*>(*rep_) : nullptr; }

    WispenString<char> text() const noexcept { return rep_ ? rep_->text_ : WispenString<char>(); }
    Qv::Ptr<iObject> payload() const noexcept { return rep_ ? rep_->payload_ : nullptr; }

    /// The type under which this very object was last issued, or else the one with which it was made.
    int type() const noexcept { return type_; }

    /// The notifier that last issued any copy, or null. The message doesn't keep it alive.
    Notifier* sender() const noexcept { return rep_ ? rep_->sender_ : nullptr; }

private:
    friend class Notifier;

    void stamp(Notifier* sender, int type) const noexcept;

    NotifyMsgRep* rep_ = nullptr;
    mutable int type_ = NotifyMsgTypeDictionary::wildcardId;
};

/// Steps through the words of a message's text, which white space separates. It starts before the first.
///
///     for (NotifyMsgTokenIterator words(message); (++words).token();)
///         handle(words.token());
class RUV_EXPORT NotifyMsgTokenIterator {
public:
    explicit NotifyMsgTokenIterator(NotifyMsg const& message) : text_(message.text()) {}

    NotifyMsgTokenIterator& operator++();

    /// Valid until the next step. Null before the first word and after the last.
    char const* token() const noexcept { return token_.empty() ? nullptr : token_.c_str(); }

private:
    WispenString<char> text_;
    char const* position_ = text_.c_str();  // Copies of the iterator share the text's buffer.
    WispenString<char> token_;
};
