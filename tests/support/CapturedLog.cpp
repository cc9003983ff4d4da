#include "tests/support/CapturedLog.h"

namespace support {

CapturedLog::CapturedLog() : previous_(OS().debug.replace(this)) {}

CapturedLog::~CapturedLog()
{
    OS().debug.replace(previous_);
}

std::string CapturedLog::text() const
{
    ScopedLock const held(lock_);
    return log_;
}

std::string CapturedLog::take()
{
    ScopedLock const held(lock_);
    return std::exchange(log_, {});
}

std::string CapturedLog::console() const
{
    ScopedLock const held(lock_);
    return console_;
}

void CapturedLog::writeToLog(std::string_view text)
{
    ScopedLock const held(lock_);
    log_ += text;
}

void CapturedLog::writeToConsole(std::string_view text)
{
    ScopedLock const held(lock_);
    console_ += text;
}

}  // namespace support
