/*
 * Turns a list of cookies into text or a stream and back, and adds lookups by cookie and by type
 * to the vector it derives from. Both text forms come from `joinTexts`, and the constructor splits
 * at the comma that `asString` writes. `add` skips repeats, while the constructor and `unpack`
 * append them.
 */
#include "ruv/misc/persist/CookieVec.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/persist/detail/StoredCookies.h"

#include <algorithm>

namespace {

constexpr char kSeparator = ',';

WispenString<char> joinTexts(CookieVec const& cookies, char separator, bool showSubTypes)
{
    WispenString<char> text;
    for (Cookie const& cookie : cookies) {
        if (!text.empty())
            text += separator;
        text += cookie.asString(showSubTypes);
    }
    return text;
}

}  // namespace

CookieVec::CookieVec(WispenString<char> const& text)
{
    StdVector<WispenString<char>> pieces;
    Qv::split(text, kSeparator, pieces, Qv::kDropEmptyPieces);
    for (auto const& piece : pieces) {
        // The sub-types that `asString` wrote aren't taken: a legacy audio cookie comes back with
        // 1, any other legacy one with 0.
        if (Cookie const cookie(piece.c_str(), /*takeSubType=*/false); cookie.valid())
            stdVec().push_back(cookie);
    }
}

WispenString<char> CookieVec::asString() const
{
    return joinTexts(*this, kSeparator, /*showSubTypes=*/true);
}

void CookieVec::printOn(GrowString& out) const
{
    out << joinTexts(*this, ' ', /*showSubTypes=*/false).c_str();
}

void CookieVec::add(Cookie const& cookie)
{
    if (!contains(cookie))
        push_back(cookie);
}

CookieVec& CookieVec::operator+=(CookieVec const& other)
{
    // If `other` shares its cookies with this vector, each is already here, so nothing is appended
    // to the storage that the loop runs over.
    for (Cookie const& cookie : other)
        add(cookie);
    return *this;
}

void CookieVec::remove(Cookie const& cookie)
{
    if (auto const found = std::ranges::find(stdVec(), cookie); found != end())
        erase(found);
}

bool CookieVec::containsType(CookieType type) const
{
    return std::ranges::find(stdVec(), type, &Cookie::type) != end();
}

unsigned CookieVec::count(CookieType type) const
{
    return static_cast<unsigned>(std::ranges::count(stdVec(), type, &Cookie::type));
}

void CookieVec::pack(PStream& stream) const
{
    Qv::detail::packCookies(stream, stdVec());
}

void CookieVec::unpack(PStream& stream, unsigned char)
{
    for (Cookie const& cookie : Qv::detail::unpackCookies(stream))
        push_back(cookie);
}
