#pragma once

#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/notify/Param.h"
#include "ruv/platform/base/Export.h"

namespace GenericParam {

/// An unsigned parameter that also holds others. What its value says about them is the application's choice.
///
///     auto const quality = Qv::makePtr<MultiParam>(ParamBase::Description{"quality", "int", L"Quality"}, 50u, 50u);
///     quality->addValueConstraint(atMost100);
///     quality->setValueFromString(L"250");  // Holds 100.
class RUV_EXPORT MultiParam : public Param<unsigned> {
public:
    /// Takes the sub-parameters, none of them null, into a list of its own.
    MultiParam(Description description, unsigned defaultValue, unsigned value,
               WispenVector<Qv::Ptr<iParam>> const& subParams = {}, Scale const& scale = {});

    /// The copy's sub-parameters are clones.
    MultiParam(MultiParam const& other);

    Qv::Ptr<iParam> clone() const override;

    WispenVector<Qv::Ptr<iParam>> const& getSubParams() const noexcept { return subParams_; }

private:
    WispenVector<Qv::Ptr<iParam>> subParams_;
};

}  // namespace GenericParam
