/*
 * Writes a bookmark's frame and then its name to a stream, and reads them back in that order.
 */
#include "Bookmark.h"

namespace tour {

REGISTER_STREAMABLE(Bookmark);

void Bookmark::pack(PStream& stream) const
{
    stream << mark.frame << WispenString<char>(mark.name.c_str());
}

void Bookmark::unpack(PStream& stream)
{
    WispenString<char> name;
    stream >> mark.frame >> name;
    mark.name = name.view();
}

}  // namespace tour
