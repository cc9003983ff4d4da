#pragma once

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/StreamFile.h"
#include "ruv/platform/base/Export.h"

/// The typed stream that objects pack into and unpack from.
///
///     stream << width << scale << title;      // In `pack`.
///     stream >> width >> scale >> title;      // In `unpack`.
///
/// Numbers are stored little-endian in their own width, and texts with a terminator. Nothing is thrown: a failure
/// appends its message to `errorText`. A read past the end gives 0 or the empty text and is such a failure, so read a
/// whole record and then ask `failed()` once. A loop over a stored count must ask on every round.
///
/// One thread at a time.
class RUV_EXPORT PStream {
public:
    /// Layer headers with 16-bit sizes. No longer written.
    static constexpr unsigned kFormat1 = 1;
    static constexpr unsigned kFormat2 = 2;

    /// `file` must outlive the stream.
    explicit PStream(StreamFile* file) : streamFile(file) {}

    /// Writes the bytes alone when `raw`, else after a 32-bit count when `counted`, else with a terminator. A `length`
    /// of 0 means that `bytes` is a terminated text. Null `bytes` give false, after the count or the terminator.
    bool writeBinary(unsigned char const* bytes, unsigned length, bool counted, bool raw);

    /// Reads a terminated text as `>>` does, and tells whether it was whole, whatever has failed before.
    bool readText(WispenString<char>& text);

    /// Marks the stream as cut short.
    void unexpectEOF();

    bool failed() const { return !errorText.empty(); }

    StreamFile* streamFile;
    GrowString errorText;

    /// That of the last object read.
    unsigned streamFormat = kFormat1;

    /// Whatever the code that drives the stream wants its objects' `pack` and `unpack` to find.
    void* context = nullptr;
};

template <StreamNumber T>
PStream& operator<<(PStream& stream, T value)
{
    stream.streamFile->set(value);
    return stream;
}

template <StreamNumber T>
PStream& operator>>(PStream& stream, T& value)
{
    if (!stream.streamFile->get(value)) [[unlikely]]
        stream.unexpectEOF();
    return stream;
}

RUV_EXPORT PStream& operator<<(PStream& stream, char const* text);
RUV_EXPORT PStream& operator<<(PStream& stream, WispenString<char> const& text);
RUV_EXPORT PStream& operator>>(PStream& stream, WispenString<char>& text);
