#include "Console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace tour {
namespace {

int console = -1;

}  // namespace

void keepConsole()
{
    console = dup(STDOUT_FILENO);
    if (console < 0) {
        std::perror("tour: standard output can't be kept");
        std::exit(1);
    }
}

void say(char const* format, ...)
{
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    int const length = std::vsnprintf(line, sizeof line - 1, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    std::size_t const kept = std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 2);
    line[kept] = '\n';
    // One write for the whole line, so that lines from the export's worker never interleave with others.
    [[maybe_unused]] auto const written = write(console, line, kept + 1);
}

void expect(bool holds, std::string const& what)
{
    if (!holds)
        throw Failure(what);
}

}  // namespace tour
