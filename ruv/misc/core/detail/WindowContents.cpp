#include "ruv/misc/core/detail/WindowContents.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>
#include <string>

namespace Qv::detail {

int WindowContents::usableWidth(int width)
{
    return width > 0 && width <= kMaxExtent ? width : kDefaultWidth;
}

int WindowContents::usableHeight(int height)
{
    return height > std::max(dazu_message_line, 0) && height <= kMaxExtent ? height : kDefaultHeight;
}

CriticalSection& WindowContents::lock()
{
    static NoDestructor<CriticalSection> instance("debug window");
    return *instance;
}

WindowContents::WindowContents(int width, int height)
    : size_(usableWidth(width), usableHeight(height)), blankLine_(std::wstring(size_.x, L' ')),
      rows_(size_.y, Row{blankLine_})
{
}

WispenString<wchar_t> WindowContents::getLine(int row)
{
    ScopedLock const held(lock());
    return hasRow(row) ? rows_[row].text : WispenString<wchar_t>();
}

bool WindowContents::isLineChanged(int row)
{
    ScopedLock const held(lock());
    return hasRow(row) && rows_[row].changed;
}

void WindowContents::clearLineChanged(int row)
{
    ScopedLock const held(lock());
    if (hasRow(row))
        rows_[row].changed = false;
}

void WindowContents::addChangeListener(iStatusWindow::iChangeListener* listener)
{
    ScopedLock const held(lock());
    if (listener)
        listeners_.push_back(listener);
}

void WindowContents::removeChangeListeners()
{
    ScopedLock const held(lock());
    listeners_.clear();
}

void WindowContents::put(int x, int y, std::wstring_view text)
{
    if (x < 0 || x >= size_.x || !hasRow(y))
        return;
    ScopedLock const held(lock());
    Row& row = rows_[y];
    for (wchar_t const character : text.substr(0, size_.x - x))
        row.text.setAt(x++, character == L'\0' ? L' ' : character);  // A NUL would end the row's text.
    row.changed = true;
}

void WindowContents::scroll(int top)
{
    ScopedLock const held(lock());
    for (int y = std::max(top, 0); y < size_.y; ++y)
        rows_[y] = {hasRow(y + 1) ? std::move(rows_[y + 1].text) : blankLine_, true};
}

void WindowContents::tellListeners()
{
    // By index, since a listener may add or remove listeners.
    for (std::size_t index = 0; index < listeners_.size(); ++index)
        listeners_[index]->contentsChanged();
}

}  // namespace Qv::detail
