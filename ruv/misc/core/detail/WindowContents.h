#pragma once

#include "ruv/misc/core/XY.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iStatusWindow.h"

#include <string_view>
#include <vector>

namespace Qv::detail {

/// The debug window's grid of characters. Thread-safe. Whatever falls outside the grid is ignored.
class WindowContents final : public iStatusWindow::iContents {
public:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kDefaultHeight = 25;
    static constexpr int kMaxExtent = 4096;

    /// The width itself when it is from 1 to `kMaxExtent`, and else the default.
    static int usableWidth(int width);

    /// The same for a height, which must also leave a row to scroll.
    static int usableHeight(int height);

    /// Every operation takes it; hold it to make several one. All grids share it, as they share the cursor.
    static CriticalSection& lock();

    /// All blank, and no row marked. The size goes through `usableWidth` and `usableHeight`.
    WindowContents(int width, int height);

    XY<int> getSize() override { return size_; }

    /// Later writing doesn't change the text that was handed out.
    WispenString<wchar_t> getLine(int row) override;

    bool isLineChanged(int row) override;
    void clearLineChanged(int row) override;
    void addChangeListener(iStatusWindow::iChangeListener* listener) override;

    /// No listener is called once this returns. To be done before the window that added them is released.
    void removeChangeListeners();

    /// Calls `change` under the lock. At the end of the outermost batch the listeners are told, still under the lock.
    template <class Change>
    void batch(Change const& change)
    {
        ScopedLock const held(lock());
        {
            ScopedLock const open(batches_);
            change();
        }
        if (batches_.depth == 0)
            tellListeners();
    }

    /// Writes what fits in the row and marks it, even for an empty text. Nothing when (x, y) is outside the grid.
    void put(int x, int y, std::wstring_view text);

    /// Moves the rows below `top` up by one, and blanks the last.
    void scroll(int top);

private:
    struct Row {
        WispenString<wchar_t> text;  // Always as long as the grid is wide.
        bool changed = false;
    };

    struct BatchCount {
        void enter() { ++depth; }
        void leave() { --depth; }

        unsigned depth = 0;
    };

    bool hasRow(int row) const { return row >= 0 && row < size_.y; }
    void tellListeners();

    XY<int> const size_;
    WispenString<wchar_t> const blankLine_;
    std::vector<Row> rows_;
    std::vector<iStatusWindow::iChangeListener*> listeners_;
    BatchCount batches_;
};

}  // namespace Qv::detail
