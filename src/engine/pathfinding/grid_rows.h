#pragma once

#include <string_view>

#include "engine/pathfinding/grid_graph.h"

namespace Engine {

/// Reads a grid written as rows of digits, top row first, one digit a cell:
///
///     0 blocked   1 ground   2 sky   3 see-through ground   4 see-through sky   5 see-through and blocked
///
/// A line "size S" gives the node size (1 when not given) and "centre X Y Z" the centre; without one, cell (0, 0)
/// begins at the origin of the map's picture plane. Lines starting with "#" and empty lines are passed over. Throws
/// `Exception` for rows of different lengths, other characters or no rows.
GridGraph ReadGridRows(std::string_view text);

}  // namespace Engine
