#include "ruv/misc/core/detail/DebugWindowState.h"

#include "ruv/platform/base/NoDestructor.h"

namespace Qv::detail {
namespace {

Ptr<WindowContents>& currentContents()
{
    static NoDestructor<Ptr<WindowContents>> contents;
    return *contents;
}

}  // namespace

constinit std::atomic<bool> debugWindowShown = false;

Ptr<WindowContents> debugWindowContents()
{
    ScopedLock const held(WindowContents::lock());
    return currentContents();
}

void setDebugWindowContents(Ptr<WindowContents> contents)
{
    ScopedLock const held(WindowContents::lock());
    currentContents().swap(contents);
}

}  // namespace Qv::detail
