/*
 * Calls a handler of either signature, after writing the stored user pointer into its own copy of
 * the context; with neither set, nothing happens.
 */
#include "ruv/misc/commands/CommandFunction.h"

namespace Cmd {

Function::Function(void (*function)()) : withoutContext_(function) {}

Function::Function(void (*function)(Context const&), void* userPointer)
    : withContext_(function), userPointer_(userPointer)
{
}

void Function::operator()(Context context) const
{
    context.userPointer = userPointer_;
    if (withContext_)
        withContext_(context);
    else if (withoutContext_)
        withoutContext_();
}

}  // namespace Cmd
