/*
 * Implements a gap buffer: the text before the cursor lies at the front of the storage, the rest
 * at the back, and `cursor_` <= `gapEnd_` <= `size_` bounds the free room between them. Moving the
 * cursor carries characters across the gap one by one, so an edit at the cursor only shifts a
 * bound and stores what is new. Indexes leave the gap out of account. Edits report through the
 * virtual `setchange`, and moves go through the virtual `forpop` and `backpop`, so a derived class
 * can keep its own data in step.
 */
#include "ruv/misc/files/buf.h"

#include "ruv/misc/core/isset.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kEndByte = 0xFF;

bool writeAll(iFile& file, std::string_view bytes)
{
    // An empty part counts as written, as one side of the cursor may well have no characters.
    return bytes.empty() || file.write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

/// Gives the number of bytes read.
unsigned readUpTo(iFile& file, char* target, unsigned count)
{
    unsigned done = file.read(target, count);
    // Virtual and memory files give nothing when they hold less than is asked for.
    while (done < count && file.read(target + done, 1) != 0)
        ++done;
    return done;
}

/// Copies those of the first `count` characters that are `wanted`.
template <class Filter>
char* copyTerminated(char* out, buf const& source, std::size_t count, Filter wanted)
{
    char* next = out;
    for (std::string_view const part : {source.beforeCursor(), source.afterCursor()}) {
        // With a count of 3, "ab" before the cursor and "cde" after it, this takes "ab" and then
        // "c". When there is no 0xFF, `npos` leaves the choice to `count`.
        std::string_view const taken = part.substr(0, std::min(count, part.find(static_cast<char>(kEndByte))));
        next = std::copy_if(taken.begin(), taken.end(), next, wanted);
        // A part that was cut short ends the copy; otherwise the text after the gap would be
        // joined on behind a 0xFF.
        if (taken.size() < part.size())
            break;
        count -= taken.size();
    }
    *next = '\0';
    return out;
}

}  // namespace

void buf::StorageDeleter::operator()(char* storage) const noexcept
{
    OS().allocator().free(storage);
}

// `size_` is declared before the other members, so the allocation and `gapEnd_` both use the
// raised value. The whole storage starts as the gap.
buf::buf(unsigned size)
    : size_(std::max(size, kMinSize)), storage_(static_cast<char*>(OS().allocator().allocate(size_))), gapEnd_(size_)
{
}

buf::buf(buf const& other) : buf(other.size_)
{
    copyText(other);
    overtype_ = other.overtype_;
}

buf& buf::operator=(buf const& other)
{
    if (this != &other)
        copyText(other);
    return *this;
}

void buf::copyText(buf const& other)
{
    // The cursor keeps its index if that fits. With a size of 4, "abc" before and "def" after the
    // cursor become "abc" and "d".
    cursor_ = static_cast<unsigned>(other.beforeCursor().copy(storage_.get(), size_));
    // Must come before `getfree()` is asked, which would otherwise measure the old gap.
    gapEnd_ = size_;
    putAfterCursor(other.afterCursor().substr(0, getfree()));
}

/// The characters must fit. They may lie in this buffer's own storage.
void buf::putAfterCursor(std::string_view characters)
{
    gapEnd_ -= static_cast<unsigned>(characters.size());
    // `read` passes bytes that lie in the gap already, so source and target may overlap.
    std::memmove(storage_.get() + gapEnd_, characters.data(), characters.size());
}

int buf::characterAt(std::int64_t index) const
{
    if (index < 0 || index >= getused())
        return kNone;
    // Skips the gap for what lies behind the cursor: with a size of 8, 5 used and the cursor at 2,
    // index 3 is at place 3 + 3 = 6. The unsigned cast keeps 0xFF, as 255, apart from `kNone`.
    return static_cast<unsigned char>(storage_.get()[index < cursor_ ? index : index + getfree()]);
}

int buf::forpop()
{
    if (atend())
        return kNone;
    // Works in full storage too: the gap is then empty, and the character is copied onto itself.
    char const character = storage_.get()[gapEnd_++];
    storage_.get()[cursor_++] = character;
    return static_cast<unsigned char>(character);
}

int buf::backpop()
{
    if (atstart())
        return kNone;
    char const character = storage_.get()[--cursor_];
    storage_.get()[--gapEnd_] = character;
    return static_cast<unsigned char>(character);
}

/// `kNone` once the cursor is there, or can get no nearer.
int buf::stepTowards(unsigned index)
{
    if (index == cursor_)
        return kNone;
    return index > cursor_ ? forpop() : backpop();
}

void buf::moveTo(unsigned index)
{
    while (stepTowards(index) != kNone) {
    }
}

void buf::findindex(unsigned index)
{
    while (!isEnd(stepTowards(index))) {
    }
}

unsigned buf::toindex(char const* mark) const
{
    return mark ? static_cast<unsigned>(mark - storage_.get()) : 0;
}

char* buf::topointer(unsigned index) const
{
    return storage_.get() + std::min(index, size_);
}

int buf::resize_buf(unsigned size)
{
    size = std::max(size, kMinSize);
    if (size == size_)
        return 0;
    // Shrinking to 4 with 6 used stops at 4, and the last two characters are lost. The move must
    // come before the reallocation, because what follows the gap lies at the far end of the old
    // storage.
    moveTo(size);  // All that is kept now lies before the cursor.
    char* const old = storage_.release();
    auto* const resized = static_cast<char*>(OS().allocator().reallocate(old, size));
    // Ownership was released first, so that `reset` doesn't free a block that `reallocate` has
    // already dealt with. After a failure the old block is taken back, with its whole text.
    storage_.reset(resized ? resized : old);
    if (!resized) {
        toend();
        return kNone;
    }
    size_ = gapEnd_ = size;
    return 0;
}

void buf::clear()
{
    cursor_ = 0;
    gapEnd_ = size_;
}

void buf::noteEdit(char character)
{
    if (!issoft(character))
        setchange(true);
}

int buf::insert(char character)
{
    if (getfree() == 0)
        return kNone;
    noteEdit(character);
    storage_.get()[cursor_++] = character;
    // Widening the gap drops the character that followed the cursor, so the new one replaces it.
    if (overtype_ && !atend())
        ++gapEnd_;
    // 0xE9 comes back as -23, whereas `forlook` would give 233.
    return static_cast<signed char>(character);
}

int buf::setbyt(char character)
{
    if (atend())
        return kNone;
    noteEdit(character);
    storage_.get()[gapEnd_] = character;
    return static_cast<signed char>(character);
}

int buf::del()
{
    int const character = forlook();
    if (character != kNone) {
        ++gapEnd_;
        noteEdit(static_cast<char>(character));
    }
    return character;
}

int buf::rub()
{
    setchange(true);
    int const character = backlook();
    if (character != kNone)
        --cursor_;
    return character;
}

int buf::del(unsigned count)
{
    count = std::min(count, size_ - gapEnd_);
    gapEnd_ += count;
    return finishRemoval(count);
}

int buf::rub(unsigned count)
{
    count = std::min(count, cursor_);
    cursor_ -= count;
    return finishRemoval(count);
}

int buf::finishRemoval(unsigned count)
{
    if (count == 0)
        return kNone;
    setchange(true);
    return static_cast<signed char>(forlook());
}

int buf::insert(buf* other, unsigned count)
{
    if (!other)
        return kNone;
    count = count == 0 ? other->getused() : std::min(count, other->getused());
    if (count > getfree())
        return kNone;
    // Brings the text of `other` into one piece behind its cursor, so that a single copy is
    // enough.
    other->tostart();
    putAfterCursor(other->afterCursor().substr(0, count));
    setchange(true);
    return kDone;
}

int buf::write(Qv::Ptr<iFile> file)
{
    bool const written = file && getused() > 0 && writeAll(*file, beforeCursor()) && writeAll(*file, afterCursor());
    return written ? kDone : kNone;
}

int buf::read(Qv::Ptr<iFile> file, unsigned max, unsigned reserve)
{
    // Also keeps the subtraction below from wrapping around.
    if (!file || getfree() <= reserve)
        return kNone;
    unsigned const room = getfree() - reserve;
    // Reads straight into the start of the gap. `putAfterCursor` then shifts the bytes to its end,
    // which leaves the cursor in front of them.
    unsigned const count = readUpTo(*file, getmark(), max == 0 ? room : std::min(max, room));
    if (count == 0)
        return kNone;
    putAfterCursor({getmark(), count});
    setchange(true);
    return kDone;
}

char* buf::linecopy(char* out) const
{
    // Without a line feed `find` gives `npos`, and everything up to the end is copied.
    std::size_t const length = afterCursor().copy(out, afterCursor().find('\n'));
    out[length] = '\0';
    return storage_.get() + gapEnd_ + length;
}

bool fputc(char character, Qv::Ptr<iFile> const& file)
{
    return file && file->write(&character, 1);
}

char* strcpy(char* out, buf const& source)
{
    return copyTerminated(out, source, source.getused(), [](char character) { return !issoft(character); });
}

char* strncpy(char* out, buf const& source, int count)
{
    // A negative count gives an empty string.
    return copyTerminated(out, source, std::max(count, 0), [](char) { return true; });
}

int strins(buf& target, char const* characters)
{
    int result = 0;
    while (characters && *characters && result != buf::kNone)
        result = target.insert(*characters++);
    return result;
}
