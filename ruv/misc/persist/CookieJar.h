#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/platform/base/Export.h"

/// The source of new cookies. Legacy ones are numbered in sequence, and the file "cookie.num" carries the next number
/// from one run to the next.
///
/// The file is written only by `flush` and by the destructor. Trouble with it is logged, and never stops the numbering.
/// There is no lock: make legacy cookies on one thread at a time.
class RUV_EXPORT CookieJar {
public:
    /// Made on first use, and destroyed at exit.
    static CookieJar& instance();

    /// "cookie.num" in the default local projects folder.
    [[nodiscard]] static WispenString<wchar_t> getCookieDotNumPath();

    CookieJar();
    ~CookieJar();

    CookieJar(CookieJar const&) = delete;
    CookieJar& operator=(CookieJar const&) = delete;

    /// Reads the file. Without a usable one it warns and skips a number, so that a new jar starts at 1.
    void init();

    /// Takes the next number. After `Cookie::kMaxNumber` comes 0.
    unsigned cookieNum();

    /// The invalid cookie, for which no number is used, when the type or a legacy sub-type is one that `Cookie`
    /// refuses.
    [[nodiscard]] Cookie makeCookie(CookieType type, Cookie::eVersion version, int subType);

    /// The form that `newCookie` makes. Legacy at first.
    Cookie::eVersion getDefaultCookieVersion() const noexcept { return defaultVersion_; }
    void setDefaultCookieVersion(Cookie::eVersion version) noexcept { defaultVersion_ = version; }

    /// False, with the jar unchanged, unless the file begins with a number from 1 to `Cookie::kMaxNumber`.
    bool readCookieNum(WispenString<wchar_t> const& path);

    /// After a failure the next `flush` tries again.
    void writeCookieNum(WispenString<wchar_t> const& path);

    /// Writes the file, unless it is up to date.
    void flush();

private:
    Cookie::eVersion defaultVersion_ = Cookie::eVersion::legacy;
    unsigned nextNumber_ = 0;
    unsigned storedNumber_ = 0;  // As last read or written.
};

/// From the process's jar, in its default form.
[[nodiscard]] RUV_EXPORT Cookie newCookie(CookieType type, int subType);
[[nodiscard]] RUV_EXPORT Cookie newContainerCookie();
