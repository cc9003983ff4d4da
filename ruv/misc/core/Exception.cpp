#include "ruv/misc/core/Exception.h"

#include "ruv/platform/os/iDebugServices.h"

namespace Qv::Exception {

Base::Base(char const* kind, char const* message, char const* file, int line,
           StdVector<WispenString<char>> callStack) noexcept
    : callStack_(std::move(callStack)), kind_(kind), message_(message), file_(file), line_(line)
{
}

Base::~Base() = default;

RuntimeError::RuntimeError(char const* message, char const* file, int line) noexcept
    : Base("RuntimeError", message, file, line, OS().debug().callStack())
{
}

LogicError::LogicError(char const* message, char const* file, int line) noexcept
    : Base("LogicError", message, file, line)
{
}

BadAlloc::BadAlloc(char const* message, char const* file, int line) noexcept : Base("BadAlloc", message, file, line) {}

void throwBadAlloc()
{
    throw BadAlloc("Out of memory", __FILE__, __LINE__);
}

}  // namespace Qv::Exception
