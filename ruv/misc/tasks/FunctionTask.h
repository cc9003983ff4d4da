#pragma once

#include "ruv/misc/tasks/BackgroundTaskBase.h"

#include <functional>
#include <variant>

/// A trivial task that calls a function, with its log or without, and then succeeds. An empty function throws
/// `std::bad_function_call` when its turn comes.
class FunctionTask : public BackgroundTaskBase {
public:
    using Function = std::function<void()>;
    using LoggingFunction = std::function<void(Qv::Ptr<iTaskLog>)>;

    explicit FunctionTask(LoggingFunction function, WispenString<char> const& id = {},
                          WispenString<wchar_t> const& description = {});
    explicit FunctionTask(Function function, WispenString<char> const& id = {},
                          WispenString<wchar_t> const& description = {});

    WispenString<wchar_t> getDescription() const override { return description_; }
    QvResult run() override;

private:
    std::variant<Function, LoggingFunction> function_;  // Kept apart, so that the first never causes a log to be made.
    WispenString<wchar_t> description_;
};
