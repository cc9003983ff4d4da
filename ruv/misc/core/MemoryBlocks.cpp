#include "ruv/misc/core/MemoryBlocks.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Memset.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr std::size_t kPrefixSize = sizeof(int);

struct HandleTable {
    CriticalSection serialiser;
    std::map<char**, int> handles;
};

HandleTable& table()
{
    static NoDestructor<HandleTable> instance;
    return *instance;
}

void recordSize(char** handle, int size)
{
    ScopedLock const held(table().serialiser);
    table().handles[handle] = size;
}

}  // namespace

char* newPtr(int size)
{
    if (size < 0)
        Qv::Exception::throwBadAlloc();
    char* const block = new char[kPrefixSize + size];
    std::memcpy(block, &size, kPrefixSize);
    return block + kPrefixSize;
}

char* newPtrClear(int size)
{
    char* const data = newPtr(size);
    Qv::Memset(data, 0, size);
    return data;
}

int getPtrSize(char* data)
{
    int size = 0;
    std::memcpy(&size, getDataPtr(data), kPrefixSize);
    return size;
}

char* getDataPtr(char* data)
{
    return data - kPrefixSize;
}

void setPtrSize(char** data, int size)
{
    char* const resized = newPtr(size);
    std::copy_n(*data, std::min(getPtrSize(*data), size), resized);
    disposePtr(std::exchange(*data, resized));
}

void disposePtr(char* data)
{
    if (data)
        delete[] getDataPtr(data);
}

char** newHandle(int size)
{
    std::unique_ptr<char, decltype(&disposePtr)> data(newPtr(size), &disposePtr);
    auto cell = std::make_unique<char*>();
    recordSize(cell.get(), size);
    *cell = data.release();
    return cell.release();
}

char** newHandleClear(int size)
{
    char** const handle = newHandle(size);
    Qv::Memset(*handle, 0, size);
    return handle;
}

int getHandleSize(char** handle)
{
    ScopedLock const held(table().serialiser);
    auto const entry = table().handles.find(handle);
    return entry != table().handles.end() ? entry->second : 0;
}

int setHandleSize(char** handle, int size)
{
    setPtrSize(handle, size);
    recordSize(handle, size);
    return 0;
}

void disposeHandle(char** handle)
{
    ScopedLock const held(table().serialiser);
    if (table().handles.erase(handle) == 0)
        return;
    disposePtr(*handle);
    delete handle;
}

void lockHandle(char**) {}

void unlockHandle(char**) {}
