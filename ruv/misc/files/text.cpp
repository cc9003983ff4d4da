/*
 * Adds lines, words, paragraphs, a marked block and file access to the gap buffer. Single steps,
 * inserts and removals pass what they cross to `forbct` and `backbct`, which keep `line_` at the
 * line of the cursor, and the wider motions are built from those steps. The deletions by word,
 * line and paragraph mark a block around a motion and let `blockdel` remove it. The number of
 * lines is cached in `lineCount_` until a change resets it. `clipboard` is one string shared by
 * all objects, separate from the clipboard of the system.
 */
#include "ruv/misc/files/text.h"

#include "ruv/misc/core/isset.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

namespace {

constexpr unsigned kMergeReserve = 10;
constexpr unsigned kMaxCountedLength = 50000;
constexpr int kMinSampledLines = 60;
constexpr int kLinesPerEstimate = 30;

bool startsNextLine(char character)
{
    return character == '\n' || issoft(character);
}

bool isInLine(int character)
{
    return !islinebreak(character);
}

bool isInWord(int character)
{
    return std::isalnum(static_cast<signed char>(character));
}

bool isSpace(int character)
{
    return std::isspace(static_cast<signed char>(character));
}

Qv::Ptr<iFile> openAlone(WispenString<wchar_t> const& name, unsigned access, iFile::eOpenBehaviour behaviour)
{
    auto file = OS().files().openFile(name, access, behaviour, iFile::eShareMode::none, iFile::kNoFlags);
    return file && file->isOpen() ? file : nullptr;
}

void copyToClipboard(std::string_view characters)
{
    // The parentheses zero the array, which supplies the terminator.
    auto* const copy = new char[characters.size() + 1]();
    characters.copy(copy, characters.find('\0'));  // Up to the first NUL; without one, `npos` copies it all.
    // Frees the previous text, so a pointer taken from `clipboard` is good only until the next
    // copy.
    delete[] std::exchange(text::clipboard, copy);
}

}  // namespace

constinit char* text::clipboard = nullptr;

template <class Test>
unsigned text::forwardWhile(Test test)
{
    unsigned steps = 0;
    // Looks before it steps, so the cursor stops in front of the first character that fails. The
    // second condition ends the loop at the end of the text, where a test may accept `kNone`.
    while (test(forlook()) && forpop() != kNone)
        ++steps;
    return steps;
}

template <class Test>
unsigned text::backWhile(Test test)
{
    unsigned steps = 0;
    while (test(backlook()) && backpop() != kNone)
        ++steps;
    return steps;
}

void text::setchange(bool on)
{
    buf::setchange(on);
    if (on)
        lineCount_ = kNone;
}

int text::forpop()
{
    int const character = buf::forpop();
    if (isodd(character))
        forbct(static_cast<char>(character));
    return character;
}

int text::backpop()
{
    int const character = buf::backpop();
    if (isodd(character))
        backbct(static_cast<char>(character));
    return character;
}

void text::forbct(char character)
{
    if (startsNextLine(character))
        ++line_;
}

void text::backbct(char character)
{
    if (startsNextLine(character))
        --line_;
}

int text::resize_buf(unsigned size)
{
    unsigned const used = getused();
    int const result = buf::resize_buf(size);
    // Text was lost without a call of `setchange`, so the count is reset here.
    if (getused() < used) {
        lineCount_ = kNone;
        for (Place* place : {&blockStart_, &blockEnd_, &anchor_}) {
            // Places beyond the kept text move to the cursor, which is now at its end. An unset
            // index compares as less than any number and stays unset.
            if (place->index > getused())
                *place = here();
        }
    }
    return result;
}

void text::clear()
{
    buf::clear();
    forgetBlock();
    lineCount_ = estimateLine_ = kNone;
    // Set directly, because `buf::clear` drops the text without stepping back over its lines.
    line_ = 1;
    filename_ = {};
}

int text::insert(char character)
{
    int const inserted = buf::insert(character);
    if (isodd(inserted))
        forbct(character);
    return inserted;
}

int text::del()
{
    if (blockOn_) {
        blockdel(true);
        return 0;
    }
    // Soft breaks ahead go first, so that one call removes a real character.
    dropSoftBreaks();
    return buf::del();
}

int text::rub()
{
    if (!issoft(backlook()))
        return rubOne();
    while (issoft(backlook()))
        rubOne();
    // No soft break is left before the cursor, so this call removes the real character and goes no
    // deeper.
    return rub();
}

int text::rubOne()
{
    int const character = buf::rub();
    if (isodd(character))
        backbct(static_cast<char>(character));
    return character;
}

void text::findline(int line)
{
    // Each step counts the line starts that it passes, through `forbct` and `backbct`.
    if (line > line_) {
        // Stops right behind the break that starts the line, so there is no need to look for its
        // start.
        while (line_ < line) {
            if (isEnd(forpop()))
                return;
        }
        return;
    }
    while (line != kCurrentLine && line_ > line) {
        if (isEnd(backpop()))
            break;
    }
    backWhile(isInLine);
}

void text::crsup()
{
    unsigned const column = backWhile(isInLine);
    // Crosses the break into the line above. On the first line it does nothing, and the old column
    // is restored.
    backpop();
    findline(line_);
    advanceInLine(column);
}

void text::crsdown()
{
    unsigned const column = backWhile(isInLine);
    // On the last line this runs to the end of the text, and the cursor stays there.
    findline(line_ + 1);
    advanceInLine(column);
}

/// Never leaves the cursor directly before a soft break, except at the start of the text.
void text::advanceInLine(unsigned columns)
{
    for (; columns > 0 && isInLine(forlook()); --columns)
        forpop();
    while (issoft(forlook()) && !atstart())
        backpop();
}

void text::linefwd()
{
    advanceInLine(UINT_MAX);
}

void text::lineback()
{
    // At the start of a line the break is crossed first, so repeated calls climb line by line.
    if (islinebreak(backlook()))
        backpop();
    findline(line_);
}

void text::parafwd()
{
    int moved = forpop();
    while (!isparabreak(moved))
        moved = forpop();
    // The break stays outside a block. At the end of the text there was none, and the last character belongs in it.
    if (blockOn_ && !isEnd(moved))
        backpop();
}

void text::paraback()
{
    backWhile([](int character) { return !isparabreak(character); });
}

void text::wordfwd()
{
    // Punctuation with whitespace behind it is a stop of its own: from the start of "... foo" the
    // cursor goes to the f. From the start of "foo bar" it passes the word and the space, and
    // stops at the b.
    while (!isInWord(forlook())) {
        if (isEnd(forpop()) || forwardWhile(isSpace) > 0)
            return;
    }
    forwardWhile(isInWord);
    forwardWhile(isSpace);
}

void text::wordback()
{
    // From the end of "foo bar " the cursor skips the space and goes on to the b. From the end of
    // "foo--" it crosses the dashes and the word, but in "foo --" it stops before the dashes.
    if (backWhile(isInWord) > 0)
        return;
    if (backWhile(isSpace) > 0)
        return wordback();
    while (!isInWord(backlook()) && !isSpace(backlook())) {
        if (isEnd(backpop()))
            return;
    }
    if (isInWord(backlook()))
        wordback();
}

void text::deleteForward(Motion motion)
{
    // Set before the motion, because `parafwd` leaves the paragraph break outside only while a
    // block is on. A block marked earlier is replaced.
    blockOn_ = true;
    blockStart_ = here();
    (this->*motion)();
    blockEnd_ = here();
    blockdel(false);
}

/// Null moves nowhere.
void text::deleteBack(Motion motion)
{
    blockOn_ = true;
    blockEnd_ = here();
    if (motion)
        (this->*motion)();
    blockStart_ = here();
    blockdel(false);
}

void text::worddel()
{
    deleteForward(&text::wordfwd);
}

void text::wordrub()
{
    deleteBack(&text::wordback);
}

void text::linedel()
{
    if (issoft(forlook()))  // `linefwd` would go back from here.
        blockOn_ = false;
    else
        deleteForward(&text::linefwd);
}

void text::linerub()
{
    // Behind a line feed there is nothing to remove on this line, and `lineback` would climb to
    // the line above.
    deleteBack(backlook() == '\n' ? nullptr : &text::lineback);
}

void text::linekill()
{
    linerub();
    linedel();
    // `blockOn_` is off again by now, so this removes one character and not a block: the line
    // feed, where one ended the line.
    del();
    setchange(true);
}

void text::paradel()
{
    deleteForward(&text::parafwd);
}

void text::pararub()
{
    // Right behind a paragraph break `paraback` would not move at all. This step takes the cursor
    // back over the break first.
    backpop();
    deleteBack(&text::paraback);
}

void text::exchange()
{
    // With the cursor between a and b, this takes the a, steps over the b, inserts the a and steps
    // back: "ab" becomes "ba", with the cursor again in the middle.
    int const character = rub();
    if (isEnd(character))
        return;
    forpop();
    bool const overtype = getovertype();
    buf::setovertype(false);  // Or a third character would be lost.
    insert(static_cast<char>(character));
    buf::setovertype(overtype);
    backpop();
    setchange(true);
}

void text::setblock(int on)
{
    blockOn_ = on == kToggle ? !blockOn_ : on;
    if (!blockOn_)
        return forgetBlock();
    anchor_ = here();
    noteblock();
}

void text::forgetBlock()
{
    blockOn_ = false;
    blockStart_ = blockEnd_ = anchor_ = {};
}

void text::noteblock()
{
    if (anchor_.index == getindex())
        anchor_ = here();
    // Sorts the two ends, so the block can be drawn either way: an anchor at 10 and the cursor at
    // 4 give a block from 4 to 10.
    bool const anchorIsFirst = anchor_.index < getindex();
    blockStart_ = anchorIsFirst ? anchor_ : here();
    blockEnd_ = anchorIsFirst ? here() : anchor_;
}

int text::getblocksize() const
{
    return static_cast<int>(blockEnd_.index.value_or(0) - blockStart_.index.value_or(0));
}

void text::blockdel(bool copy)
{
    if (blockOn_) {
        // Unlike `findindex` it isn't stopped by a 0xFF, and its steps keep `line_` right. The
        // removal then happens behind the cursor, where it can't affect `line_`.
        moveTo(blockStart_.index.value_or(0));
        // An end that lies before the start gives a negative size, which must not become a huge
        // unsigned count.
        unsigned const count = std::max(getblocksize(), 0);
        if (copy)
            copyToClipboard(afterCursor().substr(0, count));
        buf::del(count);
        blockOn_ = false;
    }
    dropSoftBreaks();
}

void text::dropSoftBreaks()
{
    while (issoft(forlook()))
        buf::del();
}

void text::paste()
{
    if (!clipboard)
        return;
    strins(*this, clipboard);
    setchange(true);
}

int text::getnumlines(bool estimate)
{
    unsigned const index = getindex();
    if (estimate && getused() > kMaxCountedLength) {
        // An estimate is renewed once the cursor is more than 30 lines below the place where it
        // was made.
        if (lineCount_ == kNone || line_ - estimateLine_ > kLinesPerEstimate)
            estimateLines();
    } else if (lineCount_ == kNone) {
        countLines();
    }
    // Both ways of counting move the cursor. Stepping back to the index restores `line_` too.
    moveTo(index);
    return lineCount_;
}

void text::countLines()
{
    toend();
    // At the end of the text the line of the cursor is the number of lines: "a", a line feed and
    // "b" give 2.
    lineCount_ = getused() == 0 ? 0 : line_;
}

void text::estimateLines()
{
    if (line_ < kMinSampledLines)
        findline(kMinSampledLines);
    estimateLine_ = line_;
    unsigned const averageLength = line_ > 0 ? getindex() / line_ : 0;
    if (averageLength > 0)
        lineCount_ = static_cast<int>(getused() / averageLength);
}

int text::merge(WispenString<wchar_t> const& name)
{
    return buf::read(openAlone(name, iFile::readAccess, iFile::eOpenBehaviour::openExisting), 0, kMergeReserve);
}

int text::load(WispenString<wchar_t> name)
{
    // Comes first, so after a failed load the text is empty and has no file name.
    clear();
    if (merge(name) == kNone)
        return kNone;
    filename_ = std::move(name);
    // Reading has marked the text as changed, though it now matches the file.
    setchange(false);
    return kDone;
}

int text::save(WispenString<wchar_t> const& name)
{
    bool const isEmpty = getused() == 0;
    FileReplacement replacement(name);
    // `buf::write` gives `kNone` for an empty text as well, so that case must skip it to be saved
    // as an empty file.
    if (!replacement.valid() || (!isEmpty && buf::write(replacement.file()) == kNone)) {
        replacement.discard();
        return kNone;
    }
    if (!replacement.commit())
        return kNone;
    if (!isEmpty)
        filename_ = name;
    return kDone;
}
