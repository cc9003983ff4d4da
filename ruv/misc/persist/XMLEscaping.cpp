#include "ruv/misc/persist/XMLEscaping.h"

#include "ruv/platform/base/TextEncoding.h"

#include <array>

namespace {

struct Entity {
    char const* plain;
    char const* reference;
};

/// The ampersand is encoded first and decoded last, so that no replacement works on the result of another.
constexpr std::array<Entity, 5> kEntities{
    {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}}};

}  // namespace

WispenString<char> XMLEncode(WispenString<char> const& plain)
{
    WispenString<char> encoded = plain;
    for (Entity const& entity : kEntities)
        encoded = encoded.substitute(entity.plain, entity.reference);
    return encoded;
}

void XMLEncode(WispenString<char>& encoded, WispenString<char> const& plain)
{
    encoded = XMLEncode(plain);
}

WispenString<char> XMLEncode(WispenString<wchar_t> const& plain)
{
    return XMLEncode(toUTF8(plain));
}

void XMLDecode(WispenString<char>& plain, WispenString<char> const& encoded)
{
    plain = encoded;
    for (auto entity = kEntities.rbegin(); entity != kEntities.rend(); ++entity)
        plain = plain.substitute(entity->reference, entity->plain);
}
