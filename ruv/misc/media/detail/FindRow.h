#pragma once

#include <cstddef>

namespace Qv::detail {

/// The first row of a table whose `column` equals `key`, or null.
template <class Row, std::size_t kRows, class Column, class Key>
constexpr Row const* findRow(Row const (&table)[kRows], Column Row::*column, Key const& key)
{
    for (Row const& row : table) {
        if (key == row.*column)
            return &row;
    }
    return nullptr;
}

}  // namespace Qv::detail
