#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFile.h"

#include <memory>
#include <string_view>

/// An 8-bit text with a cursor, in storage of a fixed size whose free part, the gap, lies at the cursor.
///
/// Characters come back as 0 to 255, and `kNone` stands for none. The byte 0xFF can be held, but reads as the end to
/// whatever moves or copies until it meets one. A soft break (`issoft`) is a wrap point, not a part of the text: adding
/// or removing one is no change.
///
/// A mark is a value of `getmark()`. It stands for an index, not for a character, and lasts until `resize_buf`.
///
/// One thread at a time.
class RUV_EXPORT buf {
public:
    /// No character, or a failure.
    static constexpr int kNone = -1;

    /// The success of an operation that has no character to give.
    static constexpr int kDone = 1;

    static constexpr unsigned kMinSize = 2;

    explicit buf(unsigned size);

    /// The copy counts as unchanged.
    buf(buf const& other);

    /// Keeps its own size and flags, and takes as much of the text as fits.
    buf& operator=(buf const& other);

    virtual ~buf() = default;

    virtual void setchange(bool on) { changed_ = on; }
    virtual void setovertype(bool on) { overtype_ = on; }

    /// Moves the cursor over one character, and gives that.
    virtual int forpop();
    virtual int backpop();

    /// Keeps the characters that fit, and gives 0; `kNone` when there is no memory. Unless the size is the same
    /// already, the cursor goes to the end.
    virtual int resize_buf(unsigned size);

    virtual void clear();

    /// Puts the character before the cursor, and gives it back as a SIGNED char. `kNone` when the storage is full,
    /// even in overtype mode.
    virtual int insert(char character);

    /// Removes the character after the cursor, and gives it.
    virtual int del();

    /// Removes the character before the cursor, and gives it. Counts as a change even when there is none.
    virtual int rub();

    /// Puts the first `count` characters of `other`, or all for 0, AFTER the cursor, and moves the cursor of `other` to
    /// its start. `kNone` when they don't fit.
    virtual int insert(buf* other, unsigned count);

    /// Remove up to `count` characters, and give the one that now follows the cursor, as a signed char. `kNone` too
    /// when nothing was removed.
    virtual int del(unsigned count);
    virtual int rub(unsigned count);

    /// Writes every character, soft breaks too. `kNone` after a failure, and for an empty text.
    virtual int write(Qv::Ptr<iFile> file);

    /// Puts up to `max` bytes of the file (0 is no limit) after the cursor, as far as they leave `reserve` bytes free.
    /// `kNone` when nothing was read.
    virtual int read(Qv::Ptr<iFile> file, unsigned max, unsigned reserve);

    bool getchanged() const { return changed_; }
    bool getovertype() const { return overtype_; }

    /// The character next to the cursor, or that many places further away.
    int forlook(int further = 0) const { return characterAt(std::int64_t{cursor_} + further); }
    int backlook(int further = 0) const { return characterAt(std::int64_t{cursor_} - 1 - further); }

    /// Whether at most `count` characters lie on that side of the cursor.
    bool nearend(int count) const { return std::ssize(afterCursor()) <= count; }
    bool nearstart(int count) const { return std::ssize(beforeCursor()) <= count; }

    bool atend() const { return gapEnd_ == size_; }
    bool atstart() const { return cursor_ == 0; }
    void toend() { moveTo(getused()); }
    void tostart() { moveTo(0); }

    unsigned getused() const { return size_ - getfree(); }
    unsigned getfree() const { return gapEnd_ - cursor_; }
    unsigned getmax() const { return size_; }

    char* getmark() const { return topointer(cursor_); }
    unsigned getindex() const { return cursor_; }

    /// Null stands for the start.
    unsigned toindex(char const* mark) const;

    /// An index beyond the storage stands for its end.
    char* topointer(unsigned index) const;

    /// Move the cursor there, but stop early once it has crossed a 0xFF.
    void findmark(char const* mark) { findindex(toindex(mark)); }
    void findindex(unsigned index);

    /// Replaces the character after the cursor, and gives the new one as a signed char.
    int setbyt(char character);

    /// Copies from the cursor up to the next line feed, and terminates the copy. Gives the place in this buffer's
    /// storage at which it stopped.
    char* linecopy(char* out) const;

    /// The text in two parts, good until the next move or edit.
    std::string_view beforeCursor() const { return {storage_.get(), cursor_}; }
    std::string_view afterCursor() const { return {storage_.get() + gapEnd_, size_ - gapEnd_}; }

protected:
    /// True for `kNone` and for 0xFF.
    static bool isEnd(int character) { return static_cast<char>(character) == static_cast<char>(kNone); }

    /// As `findindex`, but whatever lies between.
    void moveTo(unsigned index);

private:
    struct StorageDeleter {
        void operator()(char* storage) const noexcept;
    };

    int characterAt(std::int64_t index) const;
    int stepTowards(unsigned index);
    void noteEdit(char character);
    int finishRemoval(unsigned count);
    void putAfterCursor(std::string_view characters);
    void copyText(buf const& other);

    unsigned size_;
    std::unique_ptr<char, StorageDeleter> storage_;
    unsigned cursor_ = 0;  // Also the start of the gap.
    unsigned gapEnd_;
    bool overtype_ = false;
    bool changed_ = false;
};

RUV_EXPORT bool fputc(char character, Qv::Ptr<iFile> const& file);

/// Copies the text without its soft breaks, and gives `out`, which needs room for `getused() + 1` bytes.
RUV_EXPORT char* strcpy(char* out, buf const& source);

/// Copies the first `count` characters, soft breaks too, and gives `out`, which needs room for a terminator after them.
RUV_EXPORT char* strncpy(char* out, buf const& source, int count);

/// Inserts the characters one by one until that fails. Gives the last result of `insert`, or 0 when there was none.
RUV_EXPORT int strins(buf& target, char const* characters);
