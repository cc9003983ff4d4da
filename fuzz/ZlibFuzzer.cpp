// Any bytes are safe to uncompress and inflate in each framing, within memory that such an input could fill; and
// what is compressed uncompresses to the same bytes.
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/files/ZlibFunctions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace QvDataCompression;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    Qv::Ptr<iMemHolder> const input =
        Qv::makePtr<ByteBufferImpl>(data, static_cast<unsigned>(size), ByteBufferImpl::kUnaligned);
    (void)hasZlibHeader(input);
    (void)zlibUncompress(input);
    (void)zlibInflate(input);
    (void)zlibInflateGZIP(input);

    if (size == 0)
        return 0;  // Nothing doesn't compress.
    auto const again = zlibUncompress(zlibCompress(input, data[0] % 10));
    if (!again || again->getUsed() != size || std::memcmp(again->getBuffer(), data, size) != 0)
        __builtin_trap();
    return 0;
}
