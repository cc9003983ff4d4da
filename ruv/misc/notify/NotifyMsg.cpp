#include "ruv/misc/notify/NotifyMsg.h"

#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <utility>

NotifyMsg::NotifyMsg(Qv::Ptr<iObject> const& payload) : NotifyMsg(WispenString<char>(), payload) {}

NotifyMsg::NotifyMsg(WispenString<char> const& text, Qv::Ptr<iObject> const& payload)
    : rep_(new NotifyMsgRep(text, payload))
{
    rep_->incRef();
}

NotifyMsg::NotifyMsg(WispenString<wchar_t> const& text, Qv::Ptr<iObject> const& payload)
    : NotifyMsg(toUTF8(text), payload)
{
}

NotifyMsg::NotifyMsg(WispenString<char> const& text, int type) : NotifyMsg(text, nullptr)
{
    type_ = type;
}

NotifyMsg::NotifyMsg(WispenString<wchar_t> const& text, int type) : NotifyMsg(toUTF8(text), type) {}

NotifyMsg::NotifyMsg(NotifyMsg const& other) noexcept : rep_(other.rep_), type_(other.type_)
{
    if (rep_)
        rep_->incRef();
}

NotifyMsg& NotifyMsg::operator=(NotifyMsg const& other) noexcept
{
    NotifyMsg copy(other);
    std::swap(rep_, copy.rep_);
    type_ = copy.type_;
    return *this;
}

NotifyMsg::~NotifyMsg()
{
    if (rep_ && rep_->decRef() == 0)
        delete rep_;
}

void NotifyMsg::stamp(Notifier* sender, int type) const noexcept
{
    if (rep_)
        rep_->sender_ = sender;
    type_ = type;
}

NotifyMsgTokenIterator& NotifyMsgTokenIterator::operator++()
{
    char const* start = position_;
    while (Qv::isWhiteSpace(*start))
        ++start;
    char const* end = start;
    while (*end != '\0' && !Qv::isWhiteSpace(*end))
        ++end;

    token_ = WispenString<char>(start, static_cast<std::size_t>(end - start));
    position_ = end;
    return *this;
}
