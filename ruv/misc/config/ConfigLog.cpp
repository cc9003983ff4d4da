#include "ruv/misc/config/ConfigLog.h"

#include "ruv/misc/core/detail/FormattedLine.h"
#include "ruv/platform/base/Application.h"

#include <cstdarg>

ConfigLog& ConfigLog::instance()
{
    static NoDestructor<ConfigLog> log;
    return *log;
}

ConfigLog::ConfigLog()
{
    lines_.appendLine("{ config");
    Shutdown::addCallback([this](Shutdown::eExitType type) { shutdown(type); }, kShutdownOrder);
}

void ConfigLog::log(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Qv::detail::FormattedLine<char> const line(format, arguments);
    va_end(arguments);

    ScopedLock const held(lock_);
    lines_.appendLine(WispenString<char>(std::string_view(line.c_str()).substr(0, kMaxLineLength)));
}

void ConfigLog::shutdown(Shutdown::eExitType)
{
    WispenString<wchar_t> const path = Qv::Application::instance().getLogsDir() + L"config.log";
    ScopedLock const held(lock_);
    lines_.appendLine("} config");
    lines_.save(path, TextFile::eEOLStyle::crLf);
}
