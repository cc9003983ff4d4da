#include "ruv/misc/tasks/ThreadBlindLock.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

ThreadBlindLock::ThreadBlindLock() : semaphore_(OS().threads().createSemaphore(1, 1)) {}
