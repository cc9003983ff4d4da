#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/platform/base/Export.h"

class GrowString;
class PStream;

/// Cookies in the order of their arrival. As with every `WispenVector`, a copy shares them and sees every change.
///
/// Neither the text nor the stream form reads sub-types back: see `Cookie::initFromString` for what they become.
class RUV_EXPORT CookieVec : public WispenVector<Cookie> {
public:
    using WispenVector::WispenVector;
    CookieVec() = default;

    /// Parses what `asString` gives. Drops whatever isn't a cookie, such as one with a blank beside it.
    explicit CookieVec(WispenString<char> const& text);

    /// The texts, with their sub-types, joined by commas.
    [[nodiscard]] WispenString<char> asString() const;

    /// The texts, without their sub-types, joined by blanks.
    virtual void printOn(GrowString& out) const;

    /// These two append only what isn't here yet. The base's `+=` appends everything.
    void add(Cookie const& cookie);
    CookieVec& operator+=(CookieVec const& other);
    using WispenVector::operator+=;

    /// Removes the first equal cookie, if there is one.
    void remove(Cookie const& cookie);
    using WispenVector::remove;

    [[nodiscard]] bool containsType(CookieType type) const;
    [[nodiscard]] unsigned count(CookieType type) const;

    void pack(PStream& stream) const;

    /// Appends every stored cookie, repeated and invalid ones too. A stream that is cut short fails after the last
    /// whole one. There is only one revision.
    void unpack(PStream& stream, unsigned char revision);
};
