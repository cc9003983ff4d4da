#pragma once

namespace Qv::detail {

struct BuildInfo {
    int number;
    char const* date;      ///< As "Jan  2 2026".
    char const* revision;  ///< The commit's 40 hexadecimal digits; all zeros for a build outside git.
};

/// Defined in a source file that the build writes, so that a new commit compiles nothing else.
extern BuildInfo const kBuildInfo;

}  // namespace Qv::detail
