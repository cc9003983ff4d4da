/*
 * Compresses memory blocks with zlib and inflates them again. Each decompressor picks a first
 * buffer size from a length or ratio, has it cut down by `plausibleLength`, and feeds the input to
 * an `Inflater`, which enlarges its output up to a given maximum. The callers then judge the
 * outcome: framed and gzip data must reach the end of the stream, while raw data may simply run
 * out.
 */
#include "ruv/misc/files/ZlibFunctions.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/core/Exception.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include <endian.h>

namespace {

using Bytes = std::span<unsigned char const>;

constexpr unsigned kLengthSize = sizeof(std::uint32_t);
constexpr unsigned kMaxFramedLength = std::numeric_limits<std::int32_t>::max();
constexpr unsigned kMaxBufferSize = std::numeric_limits<unsigned>::max();
constexpr unsigned kTypicalRatio = 8;

constexpr int kZlibFormat = MAX_WBITS;
// Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
constexpr int kGzipFormat = MAX_WBITS + 16;

constexpr unsigned char kDeflateMethod = 0x78;
constexpr unsigned char kFastestFlags = 0x01;
constexpr unsigned char kDefaultFlags = 0x9C;
constexpr unsigned char kSmallestFlags = 0xDA;

/// What RFC 1950 accepts: deflate, a window of at most 32 KiB, and check bits that make the pair a multiple of 31.
bool startsLikeZlib(Bytes bytes)
{
    constexpr unsigned kMethodMask = 0x0F;
    constexpr unsigned kLargestWindowCode = MAX_WBITS - 8;
    // 78 9C passes: the low nibble 8 is deflate, the high nibble 7 a 32 KiB window, and 0x789C =
    // 30876 = 31 * 996.
    return bytes.size() >= 2 && (bytes[0] & kMethodMask) == Z_DEFLATED && (bytes[0] >> 4) <= kLargestWindowCode &&
           (bytes[0] << 8 | bytes[1]) % 31 == 0;
}

Bytes usedBytes(Qv::Ptr<iMemHolder> const& data)
{
    return data && data->getBuffer() ? Bytes(data->getBuffer(), data->getUsed()) : Bytes();
}

std::uint32_t wordIn(std::span<unsigned char const, kLengthSize> bytes)
{
    std::uint32_t word = 0;
    // Copied, because the bytes may lie at any alignment. The caller converts the byte order.
    std::memcpy(&word, bytes.data(), bytes.size());
    return word;
}

/// Null when there is no room.
Qv::Ptr<ByteBufferImpl> makeBuffer(unsigned size)
{
    try {
        return Qv::makePtr<ByteBufferImpl>(size);
    } catch (Qv::Exception::BadAlloc const&) {
        return nullptr;
    }
}

/// The expected length, lowered to the most that deflate can yield from this input and that a buffer can hold.
unsigned plausibleLength(std::uint64_t expected, Bytes input)
{
    constexpr std::uint64_t kMaxRatio = 1032;
    constexpr std::uint64_t kAllowance = 64;
    // A 100-byte input that claims 2 GB gets 1032 * 100 + 64 = 103264 bytes. The last bound makes
    // the 64-bit result fit the return type.
    return std::min<std::uint64_t>({expected, kMaxRatio * input.size() + kAllowance, kMaxBufferSize});
}

/// One zlib or gzip stream on its way into a buffer that grows as needed.
class Inflater {
public:
    enum class eOutcome : int { streamEnded = 0, inputEnded = 1, failed = 2 };

    // `initialLength` must lie between 1 and `maxLength`, since `grow` can only double it and
    // stops at exactly `maxLength`.
    Inflater(int format, unsigned initialLength, unsigned maxLength)
        : output_(makeBuffer(initialLength)), capacity_(initialLength), maxLength_(maxLength)
    {
        if (inflateInit2(&stream_, format) != Z_OK)
            output_ = nullptr;
    }

    // Harmless after a failed start: zlib then finds no state and only returns an error.
    ~Inflater() { inflateEnd(&stream_); }

    // zlib's state refers back to `stream_`, and a copy would end the same stream twice.
    Inflater(Inflater const&) = delete;
    Inflater& operator=(Inflater const&) = delete;

    /// Inflates all that `input` yields.
    eOutcome feed(Bytes input)
    {
        if (!output_)
            return eOutcome::failed;
        stream_.next_in = input.data();
        stream_.avail_in = static_cast<uInt>(input.size());
        do {
            // Taken afresh each round, as `grow` may have moved the storage. Starting at the used
            // length also lets a second `feed` continue after the first.
            stream_.next_out = output_->getBuffer() + output_->getUsed();
            // Measured by `capacity_`, not by the real size of the buffer, so that `maxLength_`
            // holds in a larger one too.
            stream_.avail_out = capacity_ - output_->getUsed();
            int const status = inflate(&stream_, Z_NO_FLUSH);
            output_->setUsed(capacity_ - stream_.avail_out);
            if (status == Z_STREAM_END)
                return eOutcome::streamEnded;
            // Z_BUF_ERROR only says that no progress was possible, for want of input or of room.
            // The next test tells which.
            if (status != Z_OK && status != Z_BUF_ERROR)
                return eOutcome::failed;
            if (stream_.avail_out > 0)
                return eOutcome::inputEnded;
        } while (grow());
        return eOutcome::failed;
    }

    /// Null when the stream could not be started.
    Qv::Ptr<ByteBufferImpl> const& output() const { return output_; }

private:
    bool grow()
    {
        if (capacity_ == maxLength_)
            return false;
        // Doubled in 64 bits: 3 GiB would wrap around in 32, but here becomes 6 GiB and is then
        // cut to the maximum.
        capacity_ = std::min<std::uint64_t>(std::uint64_t{2} * capacity_, maxLength_);
        return output_->reAlloc(capacity_);
    }

    z_stream stream_{};
    Qv::Ptr<ByteBufferImpl> output_;
    unsigned capacity_;  // Never 0. A pooled buffer may be larger.
    unsigned maxLength_;
};

}  // namespace

bool hasZlibHeader(Qv::Ptr<iMemHolder> const& data)
{
    Bytes const bytes = usedBytes(data);
    return bytes.size() > 2 && bytes[0] == kDeflateMethod &&
           (bytes[1] == kFastestFlags || bytes[1] == kDefaultFlags || bytes[1] == kSmallestFlags);
}

namespace QvDataCompression {

Qv::Ptr<iMemHolder> zlibCompress(Qv::Ptr<iMemHolder> const& data, int level)
{
    Bytes const input = usedBytes(data);
    if (input.empty() || input.size() > kMaxFramedLength)
        return nullptr;
    if (level < Z_NO_COMPRESSION || level > Z_BEST_COMPRESSION)
        level = Z_DEFAULT_COMPRESSION;

    // `compress2` takes this as the room behind the length field, and replaces it with the real
    // size of the stream.
    uLongf length = compressBound(input.size());
    auto const framed = makeBuffer(kLengthSize + length);
    if (!framed || compress2(framed->getBuffer() + kLengthSize, &length, input.data(), input.size(), level) != Z_OK)
        return nullptr;
    // A length of 1000 is stored as 00 00 03 E8.
    std::uint32_t const storedLength = htobe32(input.size());
    std::memcpy(framed->getBuffer(), &storedLength, kLengthSize);
    framed->setUsed(kLengthSize + length);
    return framed;
}

Qv::Ptr<iMemHolder> zlibUncompress(Qv::Ptr<iMemHolder> const& data)
{
    Bytes const framed = usedBytes(data);
    if (framed.size() <= kLengthSize)
        return nullptr;
    std::uint32_t const storedLength = be32toh(wordIn(framed.first<kLengthSize>()));
    if (storedLength > kMaxFramedLength)
        return nullptr;

    Bytes const input = framed.subspan(kLengthSize);
    // A stored length of 0 is raised to 1, because a capacity of 0 would stay 0 however often it
    // doubled.
    Inflater inflater(kZlibFormat, plausibleLength(std::max(storedLength, 1u), input), kMaxFramedLength);
    if (inflater.feed(input) != Inflater::eOutcome::streamEnded)
        return nullptr;
    auto const& output = inflater.output();
    // A full block is returned as it is. Any other is cut to its used length, and counts as a
    // failure if that fails.
    return output->getSpace() == 0 || output->reAlloc(output->getUsed()) ? output : nullptr;
}

Qv::Ptr<iMemHolder> zlibInflate(Qv::Ptr<iMemHolder> const& data)
{
    Bytes const input = usedBytes(data);
    if (input.empty())
        return nullptr;
    // 1000 bytes of input start with a buffer of 8000.
    unsigned const initialLength = plausibleLength(kTypicalRatio * input.size(), input);
    if (startsLikeZlib(input)) {
        Inflater inflater(kZlibFormat, initialLength, kMaxBufferSize);
        if (inflater.feed(input) == Inflater::eOutcome::streamEnded)
            return inflater.output();
        // Raw data can begin with a pair that RFC 1950 accepts, but none of these.
        if (hasZlibHeader(data))
            return nullptr;
    }

    // Raw data is read as the body of a zlib stream, so a checksum that follows it is verified.
    constexpr unsigned char kHeader[] = {kDeflateMethod, kFastestFlags};
    // Starts anew, since a failed attempt as zlib leaves its own state and output behind.
    Inflater inflater(kZlibFormat, initialLength, kMaxBufferSize);
    // The header alone yields no output and gives `inputEnded`; the input then continues the same
    // stream. Only `failed` is refused here, so raw data without an end or a checksum still gives
    // what it held.
    if (inflater.feed(kHeader) == Inflater::eOutcome::failed || inflater.feed(input) == Inflater::eOutcome::failed)
        return nullptr;
    return inflater.output();
}

Qv::Ptr<iMemHolder> zlibInflateGZIP(Qv::Ptr<iMemHolder> const& data)
{
    Bytes const input = usedBytes(data);
    if (input.size() < kLengthSize)
        return nullptr;
    // A gzip member ends with its uncompressed length modulo 2^32, least significant byte first.
    unsigned const length = plausibleLength(le32toh(wordIn(input.last<kLengthSize>())), input);
    if (length == 0)
        return nullptr;
    // With both sizes equal the buffer can't grow, so a member that yields more than it states
    // fails. One of exactly that length still succeeds, because its end marker and checksum need
    // no room in the output.
    Inflater inflater(kGzipFormat, length, length);
    if (inflater.feed(input) != Inflater::eOutcome::streamEnded && inflater.output())
        inflater.output()->clear();
    return inflater.output();
}

}  // namespace QvDataCompression
