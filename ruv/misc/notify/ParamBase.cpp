#include "ruv/misc/notify/ParamBase.h"

namespace GenericParam {

ParamBase::ParamBase(ParamBase const& other)
    : Qv::InternalRefCount(), description_(other.description_), handlers_(other.handlers_),
      constraints_(other.constraints_), activeIf_(other.activeIf_), visibleIf_(other.visibleIf_)
{
}

WispenString<wchar_t> ParamBase::requestValueChange(WispenString<wchar_t> const& proposed) const
{
    WispenString<wchar_t> value = proposed;
    for (auto const& constraint : constraints_)
        value = constraint->constrain(std::move(value));
    return value;
}

void ParamBase::handleDataChange(WispenString<wchar_t> const& value)
{
    for (auto const& handler : handlers_)
        handler->handleChange(getID(), value);
}

}  // namespace GenericParam
