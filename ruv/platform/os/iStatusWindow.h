#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/XY.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

/// A window that shows a grid of characters which somebody else keeps.
class RUV_EXPORT iStatusWindow : public virtual iObject {
public:
    /// Told, on the writer's thread, after each batch of changes to the contents.
    class iChangeListener : public virtual iVirtual {
    public:
        virtual void contentsChanged() = 0;
    };

    /// The grid. A window may read it on any thread.
    class iContents : public virtual iObject {
    public:
        /// Columns and rows.
        virtual XY<int> getSize() = 0;

        /// Empty for a row outside the grid.
        virtual WispenString<wchar_t> getLine(int row) = 0;

        /// Whether the row has changed since its mark was last cleared.
        virtual bool isLineChanged(int row) = 0;
        virtual void clearLineChanged(int row) = 0;

        /// The listener stays its owner's, and must live as long as the window does.
        virtual void addChangeListener(iChangeListener* listener) = 0;
    };

    /// Hears what the user does to the window.
    class iEventHandler : public virtual iObject {
    public:
        virtual void closeRequested() = 0;
    };

    /// Null for none.
    virtual void setEventHandler(Qv::Ptr<iEventHandler> handler) = 0;

    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;

    /// A window that doesn't repaint by itself is sent `update`.
    virtual bool isSelfUpdating() const { return true; }

    /// Repaints the rows that have changed.
    virtual void update() {}
};
