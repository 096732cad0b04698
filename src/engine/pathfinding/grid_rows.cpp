/*
 * Parses a text map into a GridGraph in two passes. The first checks each line and collects the
 * rows as views into the text, picking up size and centre wherever they stand; the second turns
 * digits into flag words, once the dimensions are known.
 */
#include "engine/pathfinding/grid_rows.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/pathfinding/node_flags.h"

namespace Engine {
namespace {

struct Cell {
    bool walkable;
    int tag;
    bool transparent;
};
// A digit in the text is an index into this table, and its length also sets which digits are
// accepted.
constexpr Cell kCells[] = {
    {false, 0, false}, {true, 0, false}, {true, 1, false}, {true, 0, true}, {true, 1, true}, {false, 0, true},
};

float Number(std::string_view word, int line) {
    const auto number = ParseReal<float>(word);
    if (!number || !std::isfinite(*number)) throw Exception(Format("line {0}: \"{1}\" is not a number", line, word));
    return *number;
}

}  // namespace

GridGraph ReadGridRows(std::string_view text) {
    std::vector<std::string_view> rows;
    float nodeSize = 1;
    std::optional<Vector3> centre;
    int line = 0;
    for (std::string_view each : Split(text, '\n')) {
        ++line;
        // Dropped before the empty test, so blank lines with Windows line ends are passed over
        // too.
        if (each.ends_with('\r')) each.remove_suffix(1);
        if (each.empty() || each.starts_with('#')) continue;
        const auto words = Split(each, ' ');
        // With the wrong number of words, a "size" or "centre" line falls through to the row
        // branch and is refused at its first letter. A repeated setting replaces the earlier one.
        if (words[0] == "size" && words.size() == 2) {
            nodeSize = Number(words[1], line);
            if (nodeSize <= 0) throw Exception(Format("line {0}: the node size must be positive", line));
        } else if (words[0] == "centre" && words.size() == 4) {
            centre = Vector3(Number(words[1], line), Number(words[2], line), Number(words[3], line));
        } else {
            for (const char cell : each)
                if (cell < '0' || cell >= '0' + int(std::size(kCells)))
                    throw Exception(Format("line {0}: '{1}' is not a cell", line, std::string(1, cell)));
            if (!rows.empty() && each.size() != rows[0].size())
                throw Exception(
                    Format("line {0}: {1} cells, where the first row has {2}", line, each.size(), rows[0].size()));
            rows.push_back(each);
        }
    }
    if (rows.empty()) throw Exception("the grid has no rows");
    const int width = static_cast<int>(rows[0].size()), depth = static_cast<int>(rows.size());
    if (width > GridGraph::kMaxSide || depth > GridGraph::kMaxSide) throw Exception("the grid is too large");
    std::vector<std::uint32_t> flags(size_t(width) * depth);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            // Text runs from the top down while z grows upward, so the rows are flipped: with
            // depth 3, z = 0 reads rows[2].
            const Cell cell = kCells[rows[depth - 1 - z][x] - '0'];
            auto& word = flags[x + z * width];
            NodeFlags::SetWalkable(word, cell.walkable);
            NodeFlags::SetTag(word, cell.tag);
            NodeFlags::SetTransparent(word, cell.transparent);
        }
    // The default centre is half the extent: 4 cells of size 2 give x = 4, so column 0 begins at 4
    // - 4 = 0.
    return {width, depth, nodeSize, centre.value_or(Vector3(width * nodeSize / 2, depth * nodeSize / 2, 0)),
            std::move(flags)};
}

}  // namespace Engine
