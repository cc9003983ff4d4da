#include "ruv/misc/persist/PStream.h"

#include <cstring>

bool PStream::writeBinary(unsigned char const* bytes, unsigned length, bool counted, bool raw)
{
    if (bytes && length == 0)
        length = static_cast<unsigned>(std::strlen(reinterpret_cast<char const*>(bytes)));
    if (counted && !raw)
        streamFile->setUnsignedLong(length);
    bool const written = bytes && streamFile->write(bytes, length);
    if (!counted && !raw)
        streamFile->setCookedChar('\0');
    return written;
}

bool PStream::readText(WispenString<char>& text)
{
    auto const stored = streamFile->takeText();
    if (!stored) {
        text.clear();
        unexpectEOF();
        return false;
    }
    text = WispenString<char>(*stored);
    return true;
}

void PStream::unexpectEOF()
{
    errorText.append("Unexpected EOF.");
}

PStream& operator<<(PStream& stream, char const* text)
{
    stream.writeBinary(reinterpret_cast<unsigned char const*>(text), 0, /*counted=*/false, /*raw=*/false);
    return stream;
}

PStream& operator<<(PStream& stream, WispenString<char> const& text)
{
    return stream << text.c_str();
}

PStream& operator>>(PStream& stream, WispenString<char>& text)
{
    stream.readText(text);
    return stream;
}
