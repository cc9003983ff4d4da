#include "tests/support/CapturedLog.h"

namespace support {

CapturedLog::CapturedLog() : previous_(OS().debug.replace(this)) {}

CapturedLog::~CapturedLog()
{
    OS().debug.replace(previous_);
}

std::string CapturedLog::text() const
{
    std::scoped_lock const held(mutex_);
    return log_;
}

std::string CapturedLog::take()
{
    std::scoped_lock const held(mutex_);
    return std::exchange(log_, {});
}

std::string CapturedLog::console() const
{
    std::scoped_lock const held(mutex_);
    return console_;
}

void CapturedLog::writeToLog(std::string_view text)
{
    std::scoped_lock const held(mutex_);
    log_ += text;
}

void CapturedLog::writeToConsole(std::string_view text)
{
    std::scoped_lock const held(mutex_);
    console_ += text;
}

}  // namespace support
