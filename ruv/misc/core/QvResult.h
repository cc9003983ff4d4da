#pragma once

#include <cstdint>

/// How an operation ended. The number is also the id of the resource string that describes it: see `resourceStrW`.
enum class QvResult : std::int32_t {
    failure = 0,
    success = 1,
    aborted = 3,
};
