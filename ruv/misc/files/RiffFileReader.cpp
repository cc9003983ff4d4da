#include "ruv/misc/files/RiffFileReader.h"

#include <bit>
#include <utility>

RiffFileReader::RiffFileReader(Qv::Ptr<iFile> file) : file_(std::move(file)) {}

std::uint32_t RiffFileReader::readNextFourCC()
{
    std::uint32_t code = kNoCode;
    readField(code);
    return code;
}

std::uint32_t RiffFileReader::readNextFourCCAndSize(std::uint32_t& size)
{
    std::uint32_t const code = readNextFourCC();
    std::uint32_t unpadded = size;
    if (code != kNoCode && readField(unpadded) != sizeof unpadded)
        return kNoCode;
    size = unpadded + unpadded % 2;
    return code;
}

bool RiffFileReader::fileSeekFwd(std::uint64_t count)
{
    return file_ && file_->positionAt(file_->getPosition() + count);
}

unsigned RiffFileReader::readField(std::uint32_t& field)
{
    static_assert(std::endian::native == std::endian::little);
    return file_ ? file_->read(&field, sizeof field) : 0;
}
