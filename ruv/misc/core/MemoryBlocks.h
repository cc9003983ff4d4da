#pragma once

#include "ruv/platform/base/Export.h"

// A C-style memory interface for older callers. Sizes aren't negative. Whatever allocates throws
// `Qv::Exception::BadAlloc` when it can't, and then changes nothing.

// A pointer block remembers its size in the four bytes before its data, so the data is aligned to four bytes only.

[[nodiscard]] RUV_EXPORT char* newPtr(int size);
[[nodiscard]] RUV_EXPORT char* newPtrClear(int size);
RUV_EXPORT int getPtrSize(char* data);

/// The start of the whole block, where its size lies.
RUV_EXPORT char* getDataPtr(char* data);

/// Moves the data to a new block, and keeps the bytes that fit.
RUV_EXPORT void setPtrSize(char** data, int size);

/// Ignores null.
RUV_EXPORT void disposePtr(char* data);

// A handle is a cell that holds a pointer block, and stays where it is when the block is resized. Different handles
// may be used on different threads.

[[nodiscard]] RUV_EXPORT char** newHandle(int size);
[[nodiscard]] RUV_EXPORT char** newHandleClear(int size);

/// 0 for what isn't a live handle.
RUV_EXPORT int getHandleSize(char** handle);

/// Keeps the bytes that fit. Always gives 0.
RUV_EXPORT int setHandleSize(char** handle, int size);

/// Ignores what isn't a live handle.
RUV_EXPORT void disposeHandle(char** handle);

/// These do nothing: a block moves only when it is resized.
RUV_EXPORT void lockHandle(char** handle);
RUV_EXPORT void unlockHandle(char** handle);
