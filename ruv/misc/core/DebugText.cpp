#include "ruv/misc/core/DebugText.h"

#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/core/detail/FormattedLine.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include <algorithm>
#include <string>

using Qv::detail::debugWindowContents;
using Qv::detail::debugWindowShown;
using Qv::detail::WindowContents;

namespace {

constexpr int kDefaultMessageLine = 7;
constexpr int kTabWidth = 3;

constinit std::atomic<bool> copyToConsole = false;

Qv::Ptr<WindowContents> shownContents()
{
    return debugWindowShown ? debugWindowContents() : nullptr;
}

wchar_t fromLatin1(char c)
{
    return static_cast<unsigned char>(c);
}

void startNextRow(WindowContents& grid)
{
    int const lastRow = grid.getSize().y - 1;
    if (dazu.y >= lastRow)
        grid.scroll(dazu_message_line);
    dazu = {0, std::min(dazu.y, lastRow - 1) + 1};
}

void putAndAdvance(WindowContents& grid, wchar_t c)
{
    grid.put(dazu.x++, dazu.y, {&c, 1});
}

void writeAtCursor(WindowContents& grid, wchar_t c)
{
    ScopedLock const held(WindowContents::lock());
    if (c == L'\n' || dazu.x >= grid.getSize().x)
        startNextRow(grid);

    switch (c) {
    case L'\n':
    case L'\r':
        dazu.x = 0;
        break;
    case L'\t':
        while (dazu.x % kTabWidth != 0)
            putAndAdvance(grid, L' ');
        break;
    default:
        putAndAdvance(grid, c);
    }
}

}  // namespace

constinit XY<int> dazu{0, kDefaultMessageLine};
constinit int dazu_message_line = kDefaultMessageLine;

void dazu_printf(char const* format, ...)
{
    if (!debugWindowShown)
        return;

    std::va_list arguments;
    va_start(arguments, format);
    Qv::detail::FormattedLine<char> const line(format, arguments);
    va_end(arguments);

    if (line.isWhole())
        dazu_write(line.c_str());
    if (copyToConsole)
        OS().debug().writeToConsole(line.c_str());
}

void dazu_write(char const* text)
{
    auto const grid = debugWindowContents();
    if (!grid || !text)
        return;
    grid->batch([&] {
        for (char const c : std::string_view(text))
            writeAtCursor(*grid, fromLatin1(c));
    });
}

void dazu_character_write(char c)
{
    if (auto const grid = debugWindowContents())
        writeAtCursor(*grid, fromLatin1(c));
}

void dazu_wcharacter_write(wchar_t c)
{
    if (auto const grid = debugWindowContents())
        grid->batch([&] { writeAtCursor(*grid, c); });
}

void dazu_putc(int x, int y, wchar_t c)
{
    if (auto const grid = shownContents())
        grid->put(x, y, {&c, 1});
}

void dazu_putstr(int x, int y, wchar_t const* text)
{
    if (auto const grid = shownContents())
        grid->put(x, y, text ? text : L"");
}

void dazu_clear_rect(int x1, int y1, int x2, int y2)
{
    auto const grid = shownContents();
    if (!grid)
        return;
    XY<int> const size = grid->getSize();
    int const left = std::clamp(x1, 0, size.x);
    std::wstring const blanks(std::clamp(x2, left, size.x) - left, L' ');
    grid->batch([&] {
        for (int y = std::max(y1, 0); y < std::min(y2, size.y); ++y)
            grid->put(left, y, blanks);
    });
}

void toggleWin32Debug()
{
    bool const on = !copyToConsole;
    copyToConsole = on;
    OS().debug().writeToConsole(on ? "------------------ Quorivex Win32 debug output ON ------------------\n  \n"
                                   : "------------------ Quorivex Win32 debug output OFF -----------------\n  \n");
}
