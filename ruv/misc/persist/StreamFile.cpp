/*
 * Keeps a file's bytes in a memory cache and does all reading and writing there. create() either
 * opens the file itself for reading or a replacement for writing. Reads go through take(), which
 * falls back to loadAndTake(), makeReadable() and load() to bring in more of the file. Writes stay
 * in the cache until flush() sends them to the replacement and commits it. dataSize_ is the size
 * to read up to, and 0 means that none is stated. A cache that can't grow also sets it to 0, which
 * ends loops that run until eof().
 */
#include "ruv/misc/persist/StreamFile.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

constexpr unsigned kLoadStep = 32 << 20;
constexpr int kOpenAttempts = 20;
constexpr unsigned kOpenRetryMs = 100;

Qv::Ptr<iFile> openPatiently(WispenString<wchar_t> const& path, iFile::eAccess access, iFile::eOpenBehaviour behaviour,
                             iFile::eShareMode sharing)
{
    // Each failed try is followed by a sleep, the last one too, so 20 tries of 100 ms block the
    // caller for about two seconds before null comes back.
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (Qv::Ptr<iFile> file = OS().files().openFile(path, access, behaviour, sharing, iFile::kNoFlags))
            return file;
        OS().threads().sleep(kOpenRetryMs);
    }
    return nullptr;
}

std::unique_ptr<FileReplacement> openReplacementPatiently(WispenString<wchar_t> const& target)
{
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        auto replacement = std::make_unique<FileReplacement>(target, StreamFile::kWrite, iFile::eShareMode::none);
        if (replacement->valid())
            return replacement;
        OS().threads().sleep(kOpenRetryMs);
    }
    return nullptr;
}

}  // namespace

StreamFile::StreamFile() = default;
StreamFile::~StreamFile() = default;

bool StreamFile::create(WispenString<wchar_t> const& name, iFile::eOpenBehaviour behaviour)
{
    // Whatever the previous file left in the cache goes first, unwritten. The mark of a lost cache
    // is lifted separately, since init() doesn't ask for that.
    close();
    cache_.forgetLoss();
    targetName_ = name;
    replacesTarget_ = behaviour != kRead;

    if (replacesTarget_) {
        replacement_ = openReplacementPatiently(name);
        // The replacement and the stream now share one file object, which is why flush() and
        // close() release file_ before they finish with the replacement.
        file_ = replacement_ ? replacement_->file() : nullptr;
        return isOpen();
    }

    if (OS().files().fileExists(name))
        file_ = openPatiently(name, iFile::readAccess, kRead, iFile::eShareMode::read);
    if (!isOpen())
        return false;
    // Sizes are 32-bit here: a file of 5 GiB counts as 4,294,967,295 bytes.
    dataSize_ = static_cast<unsigned>(std::min<std::uint64_t>(file_->getSize(), std::numeric_limits<unsigned>::max()));
    // An empty file asks for length 0, which no reserved length is below, so the result is false
    // although file_ stays open.
    return cacheForward(std::min(dataSize_, kLoadStep));
}

bool StreamFile::flush()
{
    if (!isOpen())
        return false;
    // A stream opened for reading has nothing to commit: flushing merely closes its file, and
    // reports false.
    if (!replacesTarget_) {
        file_.decRef();
        return false;
    }
    bool const written = writeCacheToFile();
    file_.decRef();
    // Moved into a local, so the replacement is gone from the stream whether it is committed or
    // discarded.
    auto const replacement = std::move(replacement_);
    if (written)
        return replacement->commit();
    replacement->discard();
    return false;
}

bool StreamFile::writeCacheToFile()
{
    // The position may lie beyond the last byte written. prepareWrite(0) deals with that gap
    // first, because the write below takes position() bytes from contents().
    if (cache_.lost() || !prepareWrite(0))
        return false;
    // With 100 bytes written and the position set back to 40, just 40 reach the file. At position
    // 0 there is nothing to write, and that counts as success.
    return position() == 0 || file_->write(contents().data(), position());
}

bool StreamFile::close()
{
    init();
    file_.decRef();
    replacement_.reset();
    return true;
}

bool StreamFile::valid() const
{
    return isOpen();
}

bool StreamFile::isOpen() const
{
    return file_ && file_->isOpen();
}

WispenString<wchar_t> StreamFile::getFileName() const
{
    return file_ ? file_->getFileName() : WispenString<wchar_t>();
}

bool StreamFile::position(unsigned offset)
{
    // The seek happens whatever the result, so false doesn't mean that the position stayed where
    // it was.
    cache_.seek(offset);
    return cache_.hasBlock() && offset <= cache_.reservedLength();
}

bool StreamFile::atEnd() const
{
    // Lost bytes aren't an end: a reader must try for them, and fail.
    if (cache_.lost())
        return false;
    return dataSize_ != 0 ? eof() : position() >= contents().size();
}

bool StreamFile::holds(unsigned count) const
{
    // The sum is wider than unsigned, so a huge stored count can't wrap round to a small end. At
    // position 90 of 100, a count of 20 gives 110 and fails without loading.
    std::uint64_t const end = cache_.position() + count;
    return (dataSize_ == 0 || end <= dataSize_) && makeReadable(end);
}

void StreamFile::init()
{
    cache_.clear();
    dataSize_ = 0;
}

bool StreamFile::reserve(std::uint64_t length) const
{
    if (cache_.reserve(length))
        return true;
    // With the size at 0, eof() holds at once and makeReadable() asks the file for nothing more.
    dataSize_ = 0;
    return false;
}

bool StreamFile::cacheForward(unsigned length)
{
    return cache_.reservedLength() < length && reserve(length) && load(length);
}

/// Reads the file on, up to `length` or its end. True when that brought any bytes.
bool StreamFile::load(std::uint64_t length) const
{
    // Loading continues where the cached bytes end. With 32 MiB cached, a request for 64 MiB and a
    // file of 40 MiB, this reads the 8 MiB from 32 to 40.
    std::uint64_t const from = contents().size();
    std::uint64_t const to = std::min<std::uint64_t>(length, dataSize_);
    if (!file_ || replacesTarget_ || from >= to || !reserve(to))
        return false;
    // The file may deliver fewer bytes than asked for, so the data grows by the number that came.
    // Space must be reserved before endOfData() is used as the target.
    auto const loaded = file_->readAt(from, cache_.endOfData(), static_cast<unsigned>(to - from));
    cache_.extendData(loaded);
    return loaded != 0;
}

/// Whether the stream's first `length` bytes are there. Loads nothing for a length that the file can't have.
bool StreamFile::makeReadable(std::uint64_t length) const
{
    // Each pass asks for at least 32 MiB more, so that small reads don't each go to the file. A
    // short read leads to another pass, and one that brings nothing ends the loop.
    while (contents().size() < length) {
        if (length > dataSize_ || !load(std::max(length, contents().size() + kLoadStep)))
            return false;
    }
    return true;
}

bool StreamFile::prepareWrite(unsigned count)
{
    load(cache_.position());  // What lies before the position in the file is no gap.
    if (cache_.prepareWrite(count))
        return true;
    init();
    return false;
}

bool StreamFile::write(void const* bytes, unsigned length)
{
    if (!valid() || !reserve(cache_.position() + length))
        return false;
    // Returns before memcpy, which must not be given a null pointer even for 0 bytes.
    if (length == 0)
        return true;
    if (!cache_.readyToWrite(length) && !prepareWrite(length))
        return false;
    std::memcpy(cache_.advance(length), bytes, length);
    return true;
}

unsigned char const* StreamFile::loadAndTake(unsigned count) const
{
    // Taking 0 bytes succeeds even without a cache, so it needs an address that isn't null.
    static constexpr unsigned char kNoBytes = 0;
    if (count == 0)
        return &kNoBytes;
    if (makeReadable(cache_.position() + count))
        return cache_.advance(count);

    // Whoever reads until `eof()` must get there.
    cache_.seek(std::max({cache_.position(), contents().size(), std::size_t{dataSize_}}));
    return nullptr;
}

/// The number of bytes from the position to the next zero byte, or to the end of the stream.
unsigned StreamFile::textLength() const
{
    // Measures without moving the position, loading more whenever no zero byte is found in what is
    // cached. For "abc" and its terminator the result is 3.
    std::size_t end = cache_.position();
    while (makeReadable(end + 1)) {
        auto const rest = contents().subspan(end);
        std::size_t const run = StringHelpers::boundedLength(reinterpret_cast<char const*>(rest.data()), rest.size());
        end += run;
        if (run < rest.size())
            break;
    }
    // If the cache was lost while loading, the distance measured so far describes bytes that are
    // gone.
    return cache_.lost() ? 0 : static_cast<unsigned>(end - cache_.position());
}

std::optional<std::string_view> StreamFile::takeText()
{
    unsigned const length = textLength();
    // Asking for the terminator as well makes an unterminated text fail, and the position then
    // goes to the end.
    if (unsigned char const* const bytes = take(length + 1))
        return std::string_view(reinterpret_cast<char const*>(bytes), length);
    return std::nullopt;
}

WispenString<char> StreamFile::getString() const
{
    if (!valid())
        return {};
    unsigned const length = textLength();
    // textLength() has just made these bytes readable, and for a length of 0 take() still gives a
    // usable address.
    WispenString<char> text(reinterpret_cast<char const*>(take(length)), length);
    std::ignore = take(1);  // The terminator, if there is one.
    return text;
}

bool StreamFile::readBinary(void* destination, unsigned length, bool raw)
{
    // For a raw read count keeps the value of length, so the comparison below passes. A stored 12
    // against a length of 16 returns with the destination untouched, whereas a count that can't be
    // read leads to zeroing.
    unsigned count = length;
    bool const countRead = raw || get(count);
    if (countRead && count != length)
        return false;

    auto* const target = static_cast<unsigned char*>(destination);
    unsigned char const* const bytes = countRead ? take(length) : nullptr;
    if (bytes)
        std::copy_n(bytes, length, target);
    else
        std::fill_n(target, length, 0);
    return bytes != nullptr;
}

bool StreamFile::readBinary(GrowString& text, bool counted)
{
    unsigned length = 0;
    if (!counted)
        length = textLength();
    else if (!get(length))
        return false;

    // A counted text has no terminator to step over; the other kind takes one byte more than it
    // appends.
    unsigned char const* const bytes = take(counted ? length : length + 1);
    if (bytes)
        text.appendSegment(reinterpret_cast<char const*>(bytes), 0, length);
    return bytes != nullptr;
}
