#include "ruv/misc/config/User.h"

#include "ruv/platform/base/TextCase.h"

#include <cmath>
#include <cstdint>

namespace {

using Text = WispenString<wchar_t>;

constexpr char kNameKey[] = "name";
constexpr char kIdKey[] = "id";
constexpr char kEmailKey[] = "email";
constexpr char kColourKey[] = "colour";

/// The low 32 bits of the number's whole part, however large that is.
unsigned colourFrom(double number)
{
    if (!std::isfinite(number))
        return User::kNoColour;
    return static_cast<unsigned>(static_cast<std::int64_t>(std::fmod(number, 0x1p32)));
}

Text nameFromAddress(Text const& address)
{
    Text name;
    bool startsWord = true;
    for (wchar_t const character : address.substr(0, address.find(L'@')).substitute(L".", L" ")) {
        name += startsWord ? Qv::toUpper(character) : character;
        startsWord = character == L' ';
    }
    return name;
}

}  // namespace

void User::write(JSON::Builder& builder) const
{
    builder.add(kNameKey, name, true);
    builder.add(kIdKey, id, true);
    builder.add(kEmailKey, email, true);
    if (colour != kNoColour)
        builder.add(kColourKey, colour);
}

bool User::read(Qv::Ptr<JSON::Element> const& element)
{
    id.clear();
    if (!element)
        return false;
    id = element->getString(kIdKey);
    name = element->getWString(kNameKey);
    email = element->getWString(kEmailKey);
    colour = colourFrom(element->getNum(kColourKey, kNoColour));
    return !id.empty();
}

Text User::getDisplayName() const
{
    return name.empty() ? nameFromAddress(email) : name;
}

Text User::getShortDisplayName() const
{
    Text const& source = name.empty() ? email : name;
    Text initials = source.substr(0, 1);
    if (unsigned const blank = source.rfind(L' '); blank != Text::npos)
        initials += source.substr(blank + 1, 1);
    return Qv::toUpper(initials);
}
