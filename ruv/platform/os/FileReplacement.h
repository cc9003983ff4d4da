#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/os/iFile.h"

#include <functional>
#include <string_view>

/// Writes a whole file so that, after any fault, a full disk or a kill, its name holds the whole old file or the
/// whole new one. Every writer of whole files goes through it.
///
///     FileReplacement replacement(path);
///     return replacement.write(bytes, count) && replacement.commit();
///
/// The bytes go to a sibling of the target. `commit` closes it, syncs it, renames it over the target and syncs the
/// folder; the sibling has the target's permissions. Where the target is a link, the file that it points to is the one
/// replaced, and the link stays. A target that exists and may not be written is refused, as opening it would be.
///
/// An existing target that is no regular file (a device, a pipe) and a virtual file can't be renamed over: those are
/// written in place, and a failure may leave them cut short.
///
/// On any failure, `commit` and `discard` remove the sibling, or, when even that fails, empty it, so that no piece of
/// the new contents is left under either name. The target is then as it was. A replacement with a fresh sibling that
/// is dropped without either is discarded; one with a ".TMP" sibling leaves it where it is, whole or not.
///
/// Each step goes through `OS().files()`, so a file service put in its place sees every one of them. One thread at a
/// time.
class FileReplacement {
public:
    /// The sibling gets a fresh name: the target's with ".TMP-" and random letters.
    explicit FileReplacement(WispenString<wchar_t> const& target);

    /// The sibling is the name given (a link's own name) with ".TMP", opened with `behaviour` and `share`. That name
    /// is kept even for a target that would otherwise be written in place, for callers who show it. While one such
    /// replacement of a target lives, another in the process has no file.
    FileReplacement(WispenString<wchar_t> const& target, iFile::eOpenBehaviour behaviour, iFile::eShareMode share);

    FileReplacement(FileReplacement const&) = delete;
    FileReplacement& operator=(FileReplacement const&) = delete;
    ~FileReplacement();

    /// Whether there is a file to write into.
    [[nodiscard]] bool valid() const;

    /// The file that takes the bytes; null when none could be opened. Don't close it: `commit` does.
    [[nodiscard]] Qv::Ptr<iFile> const& file() const { return file_; }

    /// True when every byte was written. A count of 4 GiB or more is written in pieces.
    [[nodiscard]] bool write(void const* bytes, std::size_t count);

    /// Puts what was written in the target's place. False, with the target as it was, when anything failed, or when
    /// there was no file. Only the first call can be true.
    [[nodiscard]] bool commit();

    /// Drops what was written, leaving the target as it was.
    void discard();

private:
    void openBeside(WispenString<wchar_t> const& temporary, iFile::eOpenBehaviour behaviour, iFile::eShareMode share);
    void removeTemporary();
    void releaseClaim();

    WispenString<wchar_t> target_;     // Where the bytes end up, with no link left in it.
    WispenString<wchar_t> temporary_;  // Empty when the target is written in place.
    Qv::Ptr<iFile> file_;
    bool finished_ = false;
    WispenString<wchar_t> claimed_;     // The ".TMP" name that no other replacement in the process may write meanwhile.
    bool keepsDroppedSibling_ = false;  // Set for the ".TMP" form, whose callers decide what becomes of it.
};

/// Replaces the file with exactly `bytes`, as one FileReplacement.
[[nodiscard]] bool replaceFile(WispenString<wchar_t> const& target, std::string_view bytes);

/// Replaces the file with what `write` puts into it; a false from `write` drops it all.
[[nodiscard]] bool replaceFile(WispenString<wchar_t> const& target, std::function<bool(iFile&)> const& write);
