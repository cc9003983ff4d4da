#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

namespace Qv::Exception {

/// The base of the library's exceptions. It is not a `std::exception`: catch it by its own name.
///
///     throw Qv::Exception::LogicError("eof", __FILE__, __LINE__);
///
/// The message and the file's name aren't copied: pass literals.
class RUV_EXPORT Base {
public:
    Base(Base const&) = default;
    Base& operator=(Base const&) = default;
    virtual ~Base();

    /// The stack of the thread that made the exception. Empty unless the kind captures it.
    StdVector<WispenString<char>> const& callStack() const noexcept { return callStack_; }

    /// The name of the class, such as "RuntimeError".
    char const* kind() const noexcept { return kind_; }

    char const* message() const noexcept { return message_; }
    char const* file() const noexcept { return file_; }
    int line() const noexcept { return line_; }

protected:
    Base(char const* kind, char const* message, char const* file, int line,
         StdVector<WispenString<char>> callStack = {}) noexcept;

private:
    StdVector<WispenString<char>> callStack_;
    char const* kind_;
    char const* message_;
    char const* file_;
    int line_;
};

/// Invalid data, found at run time. Captures the call stack.
class RUV_EXPORT RuntimeError : public Base {
public:
    RuntimeError(char const* message, char const* file, int line) noexcept;
};

/// A broken precondition.
class RUV_EXPORT LogicError : public Base {
public:
    LogicError(char const* message, char const* file, int line) noexcept;
};

/// Memory is exhausted. In a process that links this library, `new` throws this in place of `std::bad_alloc`.
class RUV_EXPORT BadAlloc : public Base {
public:
    BadAlloc(char const* message, char const* file, int line) noexcept;
};

/// For allocators, and for containers that are asked to pass their greatest size.
[[noreturn]] RUV_EXPORT void throwBadAlloc();

}  // namespace Qv::Exception
