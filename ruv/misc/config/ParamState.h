#pragma once

// Keeping the values of parameters in a configuration record: each under its id, tagged with its value type.

#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/notify/iParam.h"

class configb;

namespace GenericParam {

/// An entry that the record already holds under another tag stays as it is.
void saveState(WispenVector<Qv::Ptr<iParam>> const& params, configb& record);

/// Gives each parameter that has an entry its value, whatever the tag, acceptable or not. Constraints and handlers run
/// as for any change; a handler must leave the list alone.
void restoreState(WispenVector<Qv::Ptr<iParam>>& params, configb const& record);

/// Replaces each stored value that its parameter wouldn't accept by the default. Adds no entry, and changes no
/// parameter.
void validateState(WispenVector<Qv::Ptr<iParam>> const& params, configb& record);

}  // namespace GenericParam
