#include "ruv/platform/base/AttribValuePair.h"

namespace Qv {

AttribValuePair::AttribValuePair(WispenString<char> const& text, char separator) : separator_(separator)
{
    unsigned const position = text.find(separator);
    separated_ = position != text.npos;
    name_ = text.substr(0, position);
    if (separated_)
        value_ = text.substr(position + 1);
}

AttribValuePair::AttribValuePair(WispenString<char> name, WispenString<char> value, char separator)
    : name_(std::move(name)), value_(std::move(value)), separator_(separator), separated_(true)
{
}

WispenString<char> AttribValuePair::asString(char separator) const
{
    WispenString<char> text = name_ + separator;
    text += value_;
    return text;
}

}  // namespace Qv
