#pragma once

#include "ruv/misc/files/buf.h"

#include <optional>

/// The core of a text editor: a `buf` that knows its line, moves and deletes by words, lines and paragraphs, marks a
/// block, and loads and saves files.
///
/// Lines count from 1, and a line feed or a soft break starts the next. Motion also stops at a form feed. Words are
/// told by the C library's `isalnum` and `isspace`. The larger operations are built on the virtual ones, so an override
/// of `forpop` or `wordfwd` takes part in them.
///
/// All texts share one clipboard, which has no lock: cut and paste on one thread.
class text : public buf {
public:
    /// For `setblock`.
    static constexpr int kToggle = -1;

    /// For `findline`.
    static constexpr int kCurrentLine = 0;

    /// The block that was last cut, terminated and made with `new[]`; or null.
    static char* clipboard;

    explicit text(unsigned size) : buf(size) {}

    /// The copy has no block.
    text(text const& other) : buf(other), line_(other.line_), filename_(other.filename_) {}
    text& operator=(text const&) = delete;

    using buf::del;
    using buf::insert;
    using buf::rub;  // The form with a count leaves the line number alone.

    void setchange(bool on) override;
    int forpop() override;
    int backpop() override;

    /// The block keeps its place, as far as the text still reaches.
    int resize_buf(unsigned size) override;

    /// Forgets the block and the file name too.
    void clear() override;

    int insert(char character) override;

    /// Removes the soft breaks after the cursor and then one character. With a block, cuts that instead, and gives 0.
    int del() override;

    /// Removes the soft breaks before the cursor and then one character.
    int rub() override;

    /// Told of each `isodd` character that comes to lie before the cursor, or ceases to.
    virtual void forbct(char character);
    virtual void backbct(char character);

    /// Starts an empty block at the cursor, or with 0 forgets the block.
    virtual void setblock(int on);

    /// To the start of that line, or to the end of a text that has fewer.
    virtual void findline(int line);

    /// To the same column of the next line up or down, or to its end.
    virtual void crsup();
    virtual void crsdown();

    virtual void wordfwd();
    virtual void wordback();

    /// To the end of the line; of a wrapped line, to just before its last character.
    virtual void linefwd();

    /// To the start of the line, or from there to the start of the line before.
    virtual void lineback();

    /// Past the next paragraph break; with a block, just up to it.
    virtual void parafwd();
    virtual void paraback();

    // Each of these six deletes what the motion of its name crosses, ends any block, and leaves the clipboard alone.

    virtual void worddel();
    virtual void wordrub();

    /// Deletes nothing directly before a soft break.
    virtual void linedel();

    /// Deletes nothing directly after a line feed.
    virtual void linerub();

    /// Deletes the cursor's line with its break.
    virtual void linekill();

    virtual void paradel();

    /// Spares the character just before the cursor.
    virtual void pararub();

    /// Swaps the characters on either side of the cursor.
    virtual void exchange();

    /// Deletes the block, if there is one, after putting it on the clipboard when `copy` is set. Then removes the
    /// soft breaks that follow the cursor.
    virtual void blockdel(bool copy);

    /// Inserts as much of the clipboard as fits.
    virtual void paste();

    void flipblock() { setblock(kToggle); }

    /// Makes the block reach from where it was started to the cursor.
    void noteblock();

    int getline() const { return line_; }
    WispenString<wchar_t> const& getfilename() const { return filename_; }
    void setfilename(WispenString<wchar_t> const& name) { filename_ = name; }
    int getblock() const { return blockOn_; }

    /// Marks, or null. They outlast the deletion of their block.
    char* getblockstart() const { return markOf(blockStart_); }
    char* getblockend() const { return markOf(blockEnd_); }

    int getblocksize() const;
    static char* getclipboard() { return clipboard; }

    /// 0 for an empty text. With `estimate`, a text of more than 50,000 characters is judged by its lines up to the
    /// cursor, or its first 60, and `kNone` means that this told nothing. The answer, an estimate too, is kept until
    /// the next change.
    int getnumlines(bool estimate);

    /// Puts the file after the cursor, CUT to what leaves ten bytes free. `kNone` when nothing was read.
    int merge(WispenString<wchar_t> const& name);

    /// Replaces the text with the file, as `merge` reads it. After a failure the text is empty.
    int load(WispenString<wchar_t> name);

    /// Replaces the file, and takes its name unless the text is empty. The text still counts as changed.
    /// `kNone` when the file can't be written, which leaves it as it was.
    int save(WispenString<wchar_t> const& name);

protected:
    /// A place in the text, as it was when it was noted.
    struct Place {
        std::optional<unsigned> index;
        int line = 0;
    };

    Place blockStart_;
    Place blockEnd_;
    Place anchor_;

private:
    using Motion = void (text::*)();

    Place here() const { return {getindex(), line_}; }
    char* markOf(Place const& place) const { return place.index ? topointer(*place.index) : nullptr; }

    /// Move while the next character in that direction passes the test, and give the number of steps.
    template <class Test>
    unsigned forwardWhile(Test test);
    template <class Test>
    unsigned backWhile(Test test);

    void advanceInLine(unsigned columns);
    int rubOne();
    void dropSoftBreaks();
    void deleteForward(Motion motion);
    void deleteBack(Motion motion);
    void forgetBlock();
    void countLines();
    void estimateLines();

    int lineCount_ = kNone;
    int estimateLine_ = kNone;
    int line_ = 1;
    int blockOn_ = false;
    WispenString<wchar_t> filename_;
};
