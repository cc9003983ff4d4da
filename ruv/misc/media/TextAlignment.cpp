/*
 * Turns an alignment into its stored word and back with the same constants. Reading has no test
 * for "textCentered", since whatever is neither left nor right is centred.
 */
#include "ruv/misc/media/TextAlignment.h"

using TextAlignment::eXAlign;

namespace {

constexpr char kLeft[] = "textLeft";
constexpr char kRight[] = "textRight";
constexpr char kCentred[] = "textCentered";

}  // namespace

WispenString<char> textAlignmentAsString(eXAlign align)
{
    if (align == eXAlign::left)
        return kLeft;
    return align == eXAlign::right ? kRight : kCentred;
}

eXAlign textAlignment(WispenString<char> const& text)
{
    if (text == kLeft)
        return eXAlign::left;
    return text == kRight ? eXAlign::right : eXAlign::centred;
}
