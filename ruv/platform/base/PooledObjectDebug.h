#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <atomic>

namespace Qv::PooledObjectDebug {

/// Follows the traffic of one pool of blocks. Thread-safe, and silent until `setLogging(true)`.
///
/// `count` is the number of blocks on the pool's free list at the moment of the call.
class RUV_EXPORT LoggingTraitsBase {
public:
    explicit LoggingTraitsBase(char const* typeName);
    virtual ~LoggingTraitsBase();

    /// While on, every hook writes a line to the debug console.
    void setLogging(bool on) noexcept { logging_ = on; }

    void ltb_beforePop(unsigned long count) const { trace("before pop", nullptr, count); }
    void ltb_afterPop(void* object, unsigned long count) const { trace("after pop", object, count); }
    void ltb_beforePush(void* object, unsigned long count) const { trace("before push", object, count); }
    void ltb_afterPush(void* object, unsigned long count) const { trace("after push", object, count); }

private:
    void trace(char const* step, void const* object, unsigned long count) const;

    WispenString<char> const typeName_;
    std::atomic<bool> logging_ = false;
};

}  // namespace Qv::PooledObjectDebug
