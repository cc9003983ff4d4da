/*
 * Turns readable notation into bytes, and bytes into streams and back, so that tests can compare
 * stored formats.
 */
#include "tests/support/StreamBytes.h"

namespace support {

std::string bytes(std::string_view notation)
{
    std::string result;
    bool quoted = false;
    // A pair of digits takes two steps, the `i++` in the last branch and the `++i` here. So "'$'
    // 00 02" gives three bytes: 0x24, 0x00 and 0x02.
    for (std::size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] == '\'')
            quoted = !quoted;
        else if (quoted)
            result += notation[i];
        else if (notation[i] != ' ')
            result += static_cast<char>(std::stoi(std::string(notation.substr(i++, 2)), nullptr, 16));
    }
    return result;
}

std::string packedBy(std::function<void(PStream&)> const& pack)
{
    ScopedStreamFile file;
    PStream stream(&file);
    pack(stream);
    return {file.contents().begin(), file.contents().end()};
}

BufferPStream streamOver(std::string_view stored)
{
    return BufferPStream(Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>(stored.data()),
                                                     static_cast<unsigned>(stored.size()), ByteBufferImpl::kUnaligned));
}

}  // namespace support
