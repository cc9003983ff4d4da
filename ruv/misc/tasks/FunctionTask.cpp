#include "ruv/misc/tasks/FunctionTask.h"

FunctionTask::FunctionTask(LoggingFunction function, WispenString<char> const& id,
                           WispenString<wchar_t> const& description)
    : FunctionTask(Function(), id, description)
{
    function_ = std::move(function);
}

FunctionTask::FunctionTask(Function function, WispenString<char> const& id, WispenString<wchar_t> const& description)
    : function_(std::move(function)), description_(description)
{
    setID(id);
    setImportance(kTrivial);
}

QvResult FunctionTask::run()
{
    if (auto const* const logging = std::get_if<LoggingFunction>(&function_))
        (*logging)(getLog());
    else
        std::get<Function>(function_)();
    return QvResult::success;
}
