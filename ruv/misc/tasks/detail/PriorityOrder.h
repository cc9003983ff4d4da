#pragma once

#include <algorithm>

namespace QvDC::detail {

/// Where `priority` goes in a list sorted by ascending priority: behind its equals. Searches from the tail, so that
/// a run of equal priorities costs constant time for each.
template <class List, class Priority, class PriorityOf>
auto placeInPriorityOrder(List& list, Priority priority, PriorityOf priorityOf)
{
    auto const staysAhead = [&](auto const& element) { return priorityOf(element) <= priority; };
    return std::find_if(list.rbegin(), list.rend(), staysAhead).base();
}

}  // namespace QvDC::detail
