#pragma once

#include "ruv/platform/base/Export.h"

#include <locale.h>

namespace Qv {

/// The library's own C.UTF-8 locale, for the C library's `..._l` functions: numbers use '.', and wide letters change
/// case by Unicode's rules, whatever locale the application has chosen. Never freed.
RUV_EXPORT locale_t privateLocale();

/// Puts the calling thread under `privateLocale()` for as long as it lives. For the C functions that take no locale,
/// such as the `printf` and `scanf` families.
class [[nodiscard]] RUV_EXPORT ScopedPrivateLocale {
public:
    ScopedPrivateLocale() : previous_(uselocale(privateLocale())) {}
    ~ScopedPrivateLocale() { uselocale(previous_); }

    ScopedPrivateLocale(ScopedPrivateLocale const&) = delete;
    ScopedPrivateLocale& operator=(ScopedPrivateLocale const&) = delete;

private:
    locale_t previous_;
};

}  // namespace Qv
