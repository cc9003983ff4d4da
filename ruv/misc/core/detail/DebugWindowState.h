#pragma once

#include "ruv/misc/core/detail/WindowContents.h"
#include "ruv/platform/base/Export.h"

#include <atomic>

// What the writers of debug text share with the code that makes and shows the window. Usable on any thread.

namespace Qv::detail {

/// A copy of the window's visibility, refreshed when it is made or toggled. The writers ask this, never the window.
RUV_TEST_EXPORT extern constinit std::atomic<bool> debugWindowShown;

/// The grid that the writers fill. Null until one is set.
[[nodiscard]] RUV_TEST_EXPORT Ptr<WindowContents> debugWindowContents();
RUV_TEST_EXPORT void setDebugWindowContents(Ptr<WindowContents> contents);

}  // namespace Qv::detail
