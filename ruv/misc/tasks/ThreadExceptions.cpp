#include "ruv/misc/tasks/ThreadExceptions.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/ExceptionShutdown.h"
#include "ruv/misc/core/PrintableTypeName.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/detail/ProcessTable.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

struct BannerNote {
    std::exception_ptr thrown;
    WispenString<char> line;
};

thread_local BannerNote bannerNote;

/// Its type and message, as far as they can be learnt.
void logThrown(std::exception_ptr const& thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (std::exception const& error) {
        LogBoth("Exception: %s\nMessage: %s\n", getPrintableTypeName(typeid(error)).c_str(), error.what());
    } catch (Qv::Exception::Base const& error) {
        LogBoth("Exception: %s\nMessage: %s\n", getPrintableTypeName(typeid(error)).c_str(),
                error.message() ? error.message() : "");
    } catch (...) {
        std::type_info const* const type = abi::__cxa_current_exception_type();
        LogBoth("Exception: %s\n", type ? getPrintableTypeName(*type).c_str() : "");
    }
}

void logException(iThread::Exception const& exception, std::optional<WispenString<char>> const& coProcessName)
{
    if (coProcessName)
        LogBoth("\n\n***************** EXCEPTION (%s) *****************\n\n", coProcessName->c_str());
    else
        LogBoth("\n\n***************** EXCEPTION *****************\n\n");
    for (WispenString<char> const& line : exception.callStack)
        Log("%s\n", line.c_str());
    if (exception.thrown) {
        logThrown(exception.thrown);
        if (bannerNote.thrown == exception.thrown)
            LogBoth("%s\n", bannerNote.line.c_str());
    }
    std::fflush(stdout);
    Log("------------------------------------------\n");
}

}  // namespace

int threadExceptionHandler(iThread::Exception const& exception)
{
    if (int const earlier = countException())
        return earlier;

    logException(exception, ProcessTable::instance().stopThrower(exception));
    if (exception.action == iThread::Exception::eAction::shutDownAndExit)
        postExceptionShutdown();
    else if (exception.action == iThread::Exception::eAction::exitAtOnce)
        std::exit(EXIT_FAILURE);
    return static_cast<int>(exception.action);
}

void noteForExceptionBanner(WispenString<char> const& line)
{
    bannerNote = {std::current_exception(), line};
}

int protectedExecute(iThread::Function function, void* argument)
{
    OS().threads().protectedExecute(function, argument, threadExceptionHandler);
    return 0;
}

void remote_exception_fn()
{
    countException();
    ruv_splat("Remotely raised exception");
}

void crash()
{
    int volatile* volatile nowhere = nullptr;  // Volatile twice, or the compiler would drop the write.
    *nowhere = 0;
    __builtin_trap();
}
