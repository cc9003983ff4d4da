#pragma once

// A C-style memory interface for older callers. Sizes aren't negative. Whatever allocates throws
// `Qv::Exception::BadAlloc` when it can't, and then changes nothing.

// A pointer block remembers its size in the four bytes before its data, so the data is aligned to four bytes only.

[[nodiscard]] char* newPtr(int size);
[[nodiscard]] char* newPtrClear(int size);
int getPtrSize(char* data);

/// The start of the whole block, where its size lies.
char* getDataPtr(char* data);

/// Moves the data to a new block, and keeps the bytes that fit.
void setPtrSize(char** data, int size);

/// Ignores null.
void disposePtr(char* data);

// A handle is a cell that holds a pointer block, and stays where it is when the block is resized. Different handles
// may be used on different threads.

[[nodiscard]] char** newHandle(int size);
[[nodiscard]] char** newHandleClear(int size);

/// 0 for what isn't a live handle.
int getHandleSize(char** handle);

/// Keeps the bytes that fit. Always gives 0.
int setHandleSize(char** handle, int size);

/// Ignores what isn't a live handle.
void disposeHandle(char** handle);

/// These do nothing: a block moves only when it is resized.
void lockHandle(char** handle);
void unlockHandle(char** handle);
