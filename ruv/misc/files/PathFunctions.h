#pragma once

// Taking paths apart and putting them together. These work on the text alone and can't fail. The separator is the file
// service's; the examples take it to be '/'. Any thread may call.

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <initializer_list>
#include <span>

/// The two parts with a separator between them: "a" or "a/" with "b" or "/b" gives "a/b".
///
/// An empty first part gives "/b", and a second part that is only a separator is kept: "a//".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> joinPaths(WispenString<wchar_t> const& first,
                                                         WispenString<wchar_t> const& second);

/// The path, ending with a separator. An empty path stays empty.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> tidyPath(WispenString<wchar_t> const& path);

/// The path without the one separator that may end it. The root becomes empty.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripFinalSeparator(WispenString<wchar_t> const& path);

/// What follows the last separator, or the whole path when it has none.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripPath(WispenString<wchar_t> const& path);

/// Up to and including the last separator. Empty when there is none.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getPath(WispenString<wchar_t> const& path);

/// "/a/b" and "/a/b/" both give "/a/". Empty for the root.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getParentFolder(WispenString<wchar_t> const& path);

/// What precedes the last dot, even one in a folder's name: "/a.b/c" gives "/a".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripExtension(WispenString<wchar_t> const& path);

/// What precedes the first dot of the file's name: "/x/clip.tar.gz" gives "/x/clip".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripExtensions(WispenString<wchar_t> const& path);

/// What follows the last dot, even one in a folder's name: "/a.b/c" gives "b/c". Empty without a dot.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getExtension(WispenString<wchar_t> const& path, bool withDot);

/// What follows the first dot of the file's name: "/x/clip.tar.gz" gives "tar.gz". Empty without such a dot.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getExtensions(WispenString<wchar_t> const& path, bool withDot);

/// The file's name up to its last dot: "/x/clip.tar.gz" gives "clip.tar".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripPathAndExt(WispenString<wchar_t> const& path);

/// The name without the digits that end it.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> stripNumericSuffix(WispenString<wchar_t> const& name);

/// A leading drive name such as "C:", or else the empty text.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getDrive(WispenString<wchar_t> const& path);

/// The path with the other platforms' separator changed into ours.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> fixForeignOSFileName(WispenString<wchar_t> const& path);

/// Whether `getExtension` is one of `extensions`, in any letter case. They have no dot, and an empty one stands for a
/// path without extension.
[[nodiscard]] RUV_EXPORT bool isFileOfType(WispenString<wchar_t> const& path,
                                           std::span<WispenString<wchar_t> const> extensions);
[[nodiscard]] RUV_EXPORT bool isFileOfType(WispenString<wchar_t> const& path,
                                           std::initializer_list<WispenString<wchar_t>> extensions);

/// Whether the two are the same text, but for one final separator. Case counts, and neither ".." nor links are
/// resolved.
[[nodiscard]] RUV_EXPORT bool comparePaths(WispenString<wchar_t> const& a, WispenString<wchar_t> const& b);
