#pragma once

#include "ruv/misc/core/WispenString.h"

// The user's account and folders, by the XDG base directory rules. Every folder ends in '/'. The environment is read at
// each call, so any thread may ask while none changes it.

namespace Qv::Platform {

enum class eBaseFolder { data, config, state };

/// The login name of the effective user, or the user's number when the system knows no name.
WispenString<wchar_t> accountName();

WispenString<wchar_t> homeFolder();

/// Need not exist.
WispenString<wchar_t> baseFolder(eBaseFolder kind);

/// The folder in `baseFolder(kind)` that is named after the application. Need not exist.
WispenString<wchar_t> applicationFolder(eBaseFolder kind);

/// Makes `folder` and its missing parents, private to the user, and returns it. A failure shows when it is used.
WispenString<wchar_t> ensureFolder(WispenString<wchar_t> folder);

}  // namespace Qv::Platform
