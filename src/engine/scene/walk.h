#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

/// Visits the pointers of a list that `visit` may add to or take from, without copying it. What they point at must
/// stay in memory meanwhile, as scene objects and components do.
template <class List, class Visitor>
void WalkChangingList(const List& list, Visitor visit) {
    for (size_t index = 0; index < list.size();) {
        auto* const current = std::to_address(list[index]);
        visit(*current);
        if (index < list.size() && std::to_address(list[index]) == current) ++index;
    }
}

}  // namespace Engine
