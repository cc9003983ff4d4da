#pragma once

#include <cstdio>

#include <unistd.h>

namespace support {

/// Death tests see only standard error, so their child sends standard output there, buffered as in a log file.
inline void showLogToDeathTest()
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
}

}  // namespace support
