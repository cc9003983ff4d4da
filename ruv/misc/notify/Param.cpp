#include "ruv/misc/notify/Param.h"

#include "ruv/misc/core/DataConvert.h"

#include <utility>

namespace GenericParam {
namespace {

using Text = WispenString<wchar_t>;

template <class T>
Text textOf(T const& value)
{
    return DataConvert::convert<T, Text>(value);
}

template <class T>
T valueOf(Text const& text)
{
    return DataConvert::convert<Text, T>(text);
}

}  // namespace

template <class T>
Param<T>::Param(Description description, T const& defaultValue, T const& value, Scale const& scale)
    : ParamBase(std::move(description)), server_(value), defaultValue_(defaultValue), scale_(scale)
{
    init();
}

template <class T>
Param<T>::Param(Param const& other)
    : Qv::InternalRefCount(), ValManagerBase<T>(), ParamBase(other), server_(other.server_),
      defaultValue_(other.defaultValue_), scale_(other.scale_)
{
    init();
}

template <class T>
void Param<T>::init()
{
    using Listener = MethodCallback<Param, ValServerEvent<T>>;
    server_.setManager(this);
    registration_ = server_.registerNotification(Qv::makePtr<Listener>(this, &Param::handleValueChange),
                                                 NotifyMsgTypeDictionary::wildcardId);
}

template <class T>
bool Param<T>::requestValChange(ValServer<T>*, T& value)
{
    value = valueOf<T>(requestValueChange(textOf(value)));
    return true;
}

template <class T>
int Param<T>::handleValueChange(ValServerEvent<T> const&)
{
    handleDataChange(textOf(server_.getValue()));
    return 0;
}

template <class T>
Text Param<T>::getValueAsString() const
{
    return textOf(server_.getValue());
}

template <class T>
void Param<T>::setValueFromString(Text const& text)
{
    server_.updateAndNotify(valueOf<T>(text));
}

template <class T>
bool Param<T>::isAcceptableValueString(Text const& text) const
{
    return isAcceptableValue(valueOf<T>(text));
}

template <class T>
Text Param<T>::getDefaultValueAsString() const
{
    return textOf(defaultValue_);
}

template <class T>
bool Param<T>::reset()
{
    if (server_.getValue() == defaultValue_)
        return false;
    server_.updateAndNotify(defaultValue_);
    return true;
}

template <class T>
void Param<T>::enforceConstraints()
{
    server_.updateAndNotify(server_.getValue());
}

template class Param<unsigned>;

}  // namespace GenericParam
