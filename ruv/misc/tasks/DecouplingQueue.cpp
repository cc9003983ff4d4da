#include "ruv/misc/tasks/DecouplingQueue.h"

#include "ruv/misc/core/PrintableTypeName.h"

WispenString<char> Qv::detail::defaultQueueName(std::type_info const& itemType)
{
    return "DQ<" + getPrintableTypeName(itemType) + ">";
}
