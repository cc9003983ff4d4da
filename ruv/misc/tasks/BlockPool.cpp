/*
 * Tells AddressSanitizer which memory may be touched, so that it can report use of a block marked
 * unusable; without its header the calls do nothing.
 */
#include "ruv/misc/tasks/BlockPool.h"

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
// The casts count as uses of both arguments, which avoids unused-parameter warnings.
#define ASAN_POISON_MEMORY_REGION(storage, size) ((void)(storage), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(storage, size) ((void)(storage), (void)(size))
#endif

namespace Qv::Private {

void markUnusable(void* storage, std::size_t size) noexcept
{
    ASAN_POISON_MEMORY_REGION(storage, size);
}

void markUsable(void* storage, std::size_t size) noexcept
{
    ASAN_UNPOISON_MEMORY_REGION(storage, size);
}

}  // namespace Qv::Private
