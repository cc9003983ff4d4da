#include "ruv/misc/config/PersistableXY.h"

#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/core/StringSplit.h"

template <class T>
PersistableXY<T>::PersistableXY(WispenString<char> text) : XY<T>(kUnset, kUnset)
{
    StdVector<WispenString<char>> pieces;
    Qv::split(text, ',', pieces, Qv::kDropEmptyPieces);
    if (pieces.size() != 2 || !pieces[0].startsWith("("))
        return;
    this->x = Qv::detail::leadingInt(pieces[0].substr(1));
    this->y = Qv::detail::leadingInt(pieces[1]);
}

template struct PersistableXY<int>;
