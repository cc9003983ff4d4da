#pragma once

#include "ruv/misc/core/XY.h"

// Writers to the debug window, a grid of characters. The rows above `dazu_message_line` are written by position; from
// there down the text scrolls as on a terminal. What falls outside the grid is lost, and until the grid is made all
// writers do nothing. Usable on any thread.

/// Where the scrolling writers put their next character: x is the column, y the row. They move it under the grid's
/// lock, so touch it only while no other thread writes.
extern constinit XY<int> dazu;

/// The first row that scrolls.
extern constinit int dazu_message_line;

/// Writes printf-style text at the cursor, and copies it to the debug console when that is switched on. It never
/// reaches the log. While the window is hidden this costs one check of a flag.
///
/// A text longer than 2,047 characters is left out of the grid, and cut for the console.
[[gnu::format(printf, 1, 2)]] void dazu_printf(char const* format, ...);

/// Writes at the cursor, even while the window is hidden. Each byte takes one cell, read as Latin-1. A full row wraps,
/// '\r' returns to column 0, and '\t' writes spaces up to a column that is a multiple of 3.
void dazu_write(char const* text);
void dazu_character_write(char c);
void dazu_wcharacter_write(wchar_t c);

// These write by position while the window is visible, and leave the cursor alone.

void dazu_putc(int x, int y, wchar_t c);

/// Writes as much of `text` as fits in the row.
void dazu_putstr(int x, int y, wchar_t const* text);

/// Blanks the columns from `x1` up to `x2` in the rows from `y1` up to `y2`, the ends excluded.
void dazu_clear_rect(int x1, int y1, int x2, int y2);

/// Switches the copying of `dazu_printf` to the debug console on or off, and says so there.
void toggleWin32Debug();
