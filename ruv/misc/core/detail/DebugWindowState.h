#pragma once

#include "ruv/misc/core/detail/WindowContents.h"

#include <atomic>

// What the writers of debug text share with the code that makes and shows the window. Usable on any thread.

namespace Qv::detail {

/// A copy of the window's visibility, refreshed when it is made or toggled. The writers ask this, never the window.
extern constinit std::atomic<bool> debugWindowShown;

/// The grid that the writers fill. Null until one is set.
[[nodiscard]] Ptr<WindowContents> debugWindowContents();
void setDebugWindowContents(Ptr<WindowContents> contents);

}  // namespace Qv::detail
