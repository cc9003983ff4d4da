#include "ruv/misc/notify/MultiParam.h"

#include <utility>

namespace GenericParam {

MultiParam::MultiParam(Description description, unsigned defaultValue, unsigned value,
                       WispenVector<Qv::Ptr<iParam>> const& subParams, Scale const& scale)
    : Param(std::move(description), defaultValue, value, scale)
{
    subParams_.copyFrom(subParams);
}

MultiParam::MultiParam(MultiParam const& other)
    : Qv::InternalRefCount(), Param(other), subParams_(other.subParams_.size())
{
    for (auto const& subParam : other.subParams_)
        subParams_.push_back(subParam->clone());
}

Qv::Ptr<iParam> MultiParam::clone() const
{
    return Qv::makePtr<MultiParam>(*this);
}

}  // namespace GenericParam
