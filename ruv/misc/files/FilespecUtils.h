#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace Qv {

/// The rules for file names: what they may hold, how a free one is found, and how numbered ones are stepped.
///
/// The narrow forms widen their arguments one byte to a character, and give their result in UTF-8. Any thread may call.
class RUV_EXPORT FilespecUtils {
public:
    enum class eStatus : int {
        success = 0,
        pathNotFound = 1,
        blankFileName = 2,
        tooManyInstances = 3,
    };

    FilespecUtils() = delete;

    [[nodiscard]] static constexpr bool isOk(eStatus status) { return status == eStatus::success; }
    [[nodiscard]] static char const* getAsString(eStatus status);

    /// Neither a name nor a path may hold these.
    [[nodiscard]] static constexpr wchar_t const* getIllegalNameCharacters() { return L"*?\"\\|><,"; }

    /// A path may hold these, but a name may not.
    [[nodiscard]] static constexpr wchar_t const* getIllegalPathCharacters() { return L":/"; }

    /// Replaces the illegal name characters only. For a name that must stay in its folder, use `validateFileName`.
    [[nodiscard]] static WispenString<wchar_t> makeSafeFilename(WispenString<wchar_t> const& name, wchar_t replacement);

    /// `makeSafeFilename` into `out`. Always succeeds.
    static eStatus makeFilenameSafeNTFS(WispenString<wchar_t>& out, WispenString<wchar_t> const& name,
                                        wchar_t replacement);
    static eStatus makeFilenameSafeNTFS(WispenString<char>& out, WispenString<char> const& name, char replacement);

    /// Sets `out` to the path of a file in `folder`: the validated name, then `extension`, which brings its own dot.
    ///
    /// Unless `keepExisting`, a path that exists or is in the `RecentFileList` gets "(1)" to "(999)" before its
    /// extension, and the free one is recorded there, so that two callers don't get the same. No file is made.
    ///
    /// Fails with `pathNotFound` or `tooManyInstances`, and `out` is then the validated name alone. With an empty
    /// `name`, whatever `out` holds stands in for it, and the folder is neither tested nor given a separator.
    static eStatus makeValidFilespecNTFS(WispenString<wchar_t>& out, WispenString<wchar_t> const& folder,
                                         WispenString<wchar_t> const& name, WispenString<wchar_t> const& extension,
                                         bool keepExisting, wchar_t replacement);
    static eStatus makeValidFilespecNTFS(WispenString<char>& out, WispenString<char> const& folder,
                                         WispenString<char> const& name, WispenString<char> const& extension,
                                         bool keepExisting, char replacement);

    /// The `out` of `makeValidFilespecNTFS`, whether or not that succeeds.
    [[nodiscard]] static WispenString<wchar_t> makeValidFilespec(WispenString<wchar_t> const& folder,
                                                                 WispenString<wchar_t> const& name,
                                                                 WispenString<wchar_t> const& extension,
                                                                 bool keepExisting, wchar_t replacement);

    /// Sets `out` to a clip's path such as `folder` + "0041QZ.MXF": the counter kept in the folder's "LASTCLIP.TXT",
    /// which this advances, and two random letters. `folder` ends with a separator.
    ///
    /// Always succeeds. The name isn't tested for being free, and calls that overlap may read the same counter.
    static eStatus makeValidFilespecP2(WispenString<wchar_t>& out, WispenString<wchar_t> const& folder);

    /// The length of the last run of digits in `name`, and its start. Without one: 0, and `position` is left alone.
    static unsigned getNumAlphaChars(WispenString<wchar_t> const& name, unsigned& position);

    /// Whether the last run of digits in the file's name, extension apart, has three digits or more.
    [[nodiscard]] static bool isSequenceCandidate(WispenString<wchar_t> const& path);

    /// The path with `offset` added to the last number in the file's name, at the same width: "shot_0098.dpx" and 3
    /// give "shot_0101.dpx". An offset of 2^64 - k steps back by k. A name without extension gains a final dot.
    ///
    /// A number that doesn't fit, or falls below 0, is logged and becomes all nines. The path is unchanged when the
    /// offset is 0, or the name has no number or one of more than 19 digits.
    [[nodiscard]] static WispenString<wchar_t> getSEQFileName(WispenString<wchar_t> const& path, std::uint64_t offset);
};

}  // namespace Qv

/// Whether the name is free of `Qv::FilespecUtils::getIllegalNameCharacters()`.
[[nodiscard]] RUV_EXPORT bool fileNameValid(WispenString<wchar_t> const& name);

/// The name with `replacement` for each illegal name character, for each illegal path character unless `isPath`, and
/// for the second dot of each "..".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> validateFileName(WispenString<wchar_t> const& name, bool isPath,
                                                                wchar_t replacement);
