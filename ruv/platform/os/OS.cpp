#include "ruv/platform/os/OS.h"

constinit SystemServices Qv::Platform::detail::services;
