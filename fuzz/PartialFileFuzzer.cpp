// Any partial file and index are safe to take up, whether the index is sound or the blocks are rebuilt from the
// records; what comes back can be read, and the file can be written on. Tables are bounded by the 2^24 blocks that a
// rebuild accepts, which partial_file.args allows for.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/files/VirtualFileBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr unsigned kBlockSize = 16;

class Download : public VirtualFileBase {
public:
    explicit Download(unsigned blockCount) : VirtualFileBase(kBlockSize)
    {
        setBlockCount(blockCount);
        setSize(std::uint64_t{blockCount} * kBlockSize);
    }

    WispenString<wchar_t> getFileName() const override { return L"download"; }
};

/// Reads each block that is there, as far as it is filled, so that no read waits for one that never comes.
void readPresentBlocks(Download& file, unsigned count)
{
    unsigned char bytes[kBlockSize];
    for (unsigned index = 0; index < count; ++index) {
        std::uint64_t const position = std::uint64_t{index} * kBlockSize;
        if (auto const block = file.getBufferAt(position); block && block->getUsed() > 0)
            (void)file.readAt(position, bytes, std::min(block->getUsed(), kBlockSize));
    }
}

}  // namespace

/// The first byte gives the block count, the next two the length of the index file, which comes next; the partial
/// file holds the rest.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 3)
        return 0;
    unsigned const blockCount = data[0] % 32;
    std::size_t const indexLength = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    auto const path = fuzz::fileHolding(L"partial", data + 3 + indexLength, size - 3 - indexLength);
    (void)fuzz::fileHolding(L"partial.ix", data + 3, indexLength);

    Download file(blockCount);
    file.loadFromPartialFile(path);
    unsigned const reach = static_cast<unsigned>(std::min<std::uint64_t>(file.getSize() / kBlockSize + 1, 64));
    for (unsigned index = 0; index < std::max(reach, blockCount); ++index)
        (void)file.readBlock(index);
    readPresentBlocks(file, std::max(reach, blockCount));

    auto const block = Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>("0123456789abcdef"),
                                                   kBlockSize, ByteBufferImpl::kUnaligned);
    (void)file.writeBlock(0, 0, block);
    file.saveIndex();
    (void)file.loadIndex();
    return 0;
}
