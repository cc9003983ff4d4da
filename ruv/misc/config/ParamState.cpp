#include "ruv/misc/config/ParamState.h"

#include "ruv/misc/config/configb.h"
#include "ruv/platform/base/TextEncoding.h"

namespace GenericParam {

void saveState(WispenVector<Qv::Ptr<iParam>> const& params, configb& record)
{
    for (auto const& param : params)
        record.set(param->getID(), ConfigEntryT{param->getValueType(), toUTF8(param->getValueAsString())});
}

void restoreState(WispenVector<Qv::Ptr<iParam>>& params, configb const& record)
{
    for (auto const& param : params) {
        if (ConfigEntryT entry; record.in(param->getID(), entry) == configb::kFound)
            param->setValueFromString(fromUTF8(entry.value));
    }
}

void validateState(WispenVector<Qv::Ptr<iParam>> const& params, configb& record)
{
    for (auto const& param : params) {
        ConfigEntryT entry;
        if (record.in(param->getID(), entry) != configb::kFound ||
            param->isAcceptableValueString(fromUTF8(entry.value)))
            continue;
        entry.value = toUTF8(param->getDefaultValueAsString());
        record.set(param->getID(), entry);
    }
}

}  // namespace GenericParam
