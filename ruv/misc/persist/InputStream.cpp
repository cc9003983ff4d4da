#include "ruv/misc/persist/InputStream.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

// The place that the exception names. It appears in logs, so it doesn't follow this file's name or lines.
constexpr char kEofSourceFile[] = "ruv/misc/inpstream";
constexpr int kEofSourceLine = 98;

}  // namespace

unsigned BufferInputStream::readUChars(unsigned count, unsigned char* destination)
{
    if (!cursor)
        return 0;
    std::copy_n(cursor, count, destination);
    cursor += count;
    return count;
}

void BufferInputStream::skipBytes(unsigned count)
{
    if (cursor)
        cursor += count;
}

SimpleFileInputStream::SimpleFileInputStream(WispenString<wchar_t> const& path)
{
    open(path);
}

SimpleFileInputStream::SimpleFileInputStream(WispenString<char> const& path)
    : SimpleFileInputStream(Qv::WStringFromAscii(path))
{
}

void SimpleFileInputStream::open(WispenString<wchar_t> const& path)
{
    Qv::Ptr<iFile> const file = OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                                      iFile::eShareMode::read, iFile::kNoFlags);
    std::uint64_t const size = file ? file->getSize() : 0;
    if (size == 0 || size > kMaxFileSize)
        return;

    std::vector<unsigned char> bytes(size);
    bytes.resize(file->read(bytes.data(), static_cast<unsigned>(size)));
    if (bytes.empty())
        return;
    bytes_ = std::move(bytes);
    reset();
}

void SimpleFileInputStream::checkRead(unsigned count) const
{
    if (bytes_.empty() || position_ + count > bytes_.size())
        throw Qv::Exception::LogicError("eof", kEofSourceFile, kEofSourceLine);
}

unsigned char SimpleFileInputStream::readUChar()
{
    checkRead(1);
    return bytes_[position_++];
}

unsigned SimpleFileInputStream::readUChars(unsigned count, unsigned char* destination)
{
    checkRead(count);
    std::copy_n(bytes_.data() + position_, count, destination);
    position_ += count;
    return count;
}

void SimpleFileInputStream::skipBytes(unsigned count)
{
    checkRead(count);
    position_ += count;
}
