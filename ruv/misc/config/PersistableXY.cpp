#include "ruv/misc/config/PersistableXY.h"

#include "ruv/misc/core/StringSplit.h"

#include <cstdlib>

template <class T>
PersistableXY<T>::PersistableXY(WispenString<char> text) : XY<T>(kUnset, kUnset)
{
    StdVector<WispenString<char>> pieces;
    Qv::split(text, ',', pieces, Qv::kDropEmptyPieces);
    if (pieces.size() != 2 || !pieces[0].startsWith("("))
        return;
    this->x = static_cast<T>(std::strtol(pieces[0].c_str() + 1, nullptr, 10));
    this->y = static_cast<T>(std::strtol(pieces[1].c_str(), nullptr, 10));
}

template struct PersistableXY<int>;
