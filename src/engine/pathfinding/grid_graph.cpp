/*
 * Stores a grid of flag words, converts it to and from bytes, maps world points to nodes and back,
 * and numbers the connected areas. Read checks the header and length before it builds the grid,
 * and the constructor then works out the areas afresh. Changes to the flags take a new revision
 * number, which GridSearch compares to tell whether its table of moves is stale.
 */
#include "engine/pathfinding/grid_graph.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/pathfinding/node_flags.h"

namespace Engine {
namespace {

constexpr char kMagic[4] = {'Z', 'N', 'A', 'V'};
constexpr std::uint32_t kVersion = 1;
// The magic's 4 bytes and seven 4-byte words: version, width, depth, node size and the centre's
// three coordinates.
constexpr size_t kHeaderSize = 32;

// Puts the value together by shifts, so the host's byte order does not matter. The caller must
// have checked that four bytes exist at `at`.
std::uint32_t ReadU32(ByteView bytes, size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

float ReadF32(ByteView bytes, size_t at) {
    return std::bit_cast<float>(ReadU32(bytes, at));
}

void WriteU32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

GridGraph::GridGraph(int width, int depth, float nodeSize, Vector3 centre, std::vector<std::uint32_t> flags)
    : mWidth(width), mDepth(depth), mNodeSize(nodeSize), mCentre(centre), mFlags(std::move(flags)) {
    // The sign tests come first because the cast would turn a negative side into a huge count.
    // `flags` has been moved from by now, so the size is read from mFlags.
    if (width < 0 || depth < 0 || static_cast<size_t>(width) * depth != mFlags.size())
        throw Exception(
            Format("a grid of {0} × {1} cells needs as many flag words, not {2}", width, depth, mFlags.size()));
    for (auto& word : mFlags) NodeFlags::SetGraphIndex(word, 0);
    RecomputeAreas();
}

GridGraph GridGraph::Read(ByteView bytes) {
    // Must precede the header reads, which index the bytes without checking.
    if (bytes.size() < kHeaderSize) throw Exception(Format("a grid file of {0} bytes is too short", bytes.size()));
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) throw Exception("not a grid file");
    if (const auto version = ReadU32(bytes, 4); version != kVersion)
        throw Exception(Format("grid file version {0} is not known", version));
    const std::uint32_t width = ReadU32(bytes, 8), depth = ReadU32(bytes, 12);
    const float nodeSize = ReadF32(bytes, 16);
    const Vector3 centre{ReadF32(bytes, 20), ReadF32(bytes, 24), ReadF32(bytes, 28)};
    // The cap keeps the cell count at 2^28 or less, so node indices fit in an int.
    if (width == 0 || depth == 0 || width > kMaxSide || depth > kMaxSide)
        throw Exception(Format("a grid of {0} × {1} cells is out of range", width, depth));
    if (!std::isfinite(nodeSize) || nodeSize <= 0) throw Exception("the grid's node size must be positive");
    if (!IsFinite(centre)) throw Exception("the grid's centre must be finite");
    const size_t count = size_t(width) * depth;
    // The length must match exactly, so extra bytes are refused too: a 2 × 3 grid takes 32 + 24 =
    // 56. Checking before the vector is made means a wrong header cannot cause a large allocation.
    if (bytes.size() != kHeaderSize + count * 4)
        throw Exception(Format("a grid of {0} × {1} cells takes {2} bytes, not {3}", width, depth,
                               kHeaderSize + count * 4, bytes.size()));
    std::vector<std::uint32_t> flags(count);
    for (size_t i = 0; i < count; ++i) flags[i] = ReadU32(bytes, kHeaderSize + i * 4);
    // The constructor overwrites the area and graph index bits that came from the file.
    return {static_cast<int>(width), static_cast<int>(depth), nodeSize, centre, std::move(flags)};
}

Bytes GridGraph::Write() const {
    Bytes bytes(kMagic, kMagic + sizeof kMagic);
    bytes.reserve(kHeaderSize + mFlags.size() * 4);
    // The order must match the offsets 4 to 28 that Read uses. The plane is not stored.
    for (const std::uint32_t word : {kVersion, std::uint32_t(mWidth), std::uint32_t(mDepth),
                                     std::bit_cast<std::uint32_t>(mNodeSize), std::bit_cast<std::uint32_t>(mCentre.x),
                                     std::bit_cast<std::uint32_t>(mCentre.y), std::bit_cast<std::uint32_t>(mCentre.z)})
        WriteU32(bytes, word);
    for (const auto word : mFlags) WriteU32(bytes, word);
    return bytes;
}

std::optional<int> GridGraph::NodeAt(Vector3 point) const {
    const double across = plane == GridPlane::XZ ? point.z : point.y;
    const double centreAcross = plane == GridPlane::XZ ? mCentre.z : mCentre.y;
    // Shifts the origin from the centre to the grid's corner and counts in cells. With width 4,
    // node size 1 and centre 0, x = -2 gives 0 and lies in column 0, while x = 2 gives 4 and is
    // outside.
    const double u = (point.x - mCentre.x) / mNodeSize + mWidth * 0.5;
    const double v = (across - centreAcross) / mNodeSize + mDepth * 0.5;
    // Written so that NaN fails too.
    if (!(u >= 0 && u < mWidth && v >= 0 && v < mDepth)) return std::nullopt;
    const int x = std::min(static_cast<int>(u), mWidth - 1), z = std::min(static_cast<int>(v), mDepth - 1);
    return x + z * mWidth;
}

// The added half picks the middle of the cell: in a grid 4 wide with node size 1, column 0 lies at
// 0.5 - 2 = -1.5 from the centre. The index must be within the grid.
Vector3 GridGraph::NodePosition(int index) const {
    const float u = (static_cast<float>(index % mWidth) + 0.5f - mWidth * 0.5f) * mNodeSize;
    const float v = (static_cast<float>(index / mWidth) + 0.5f - mDepth * 0.5f) * mNodeSize;
    return plane == GridPlane::XZ ? mCentre + Vector3(u, 0, v) : mCentre + Vector3(u, v, 0);
}

// One counter serves all grids and its first number is 1, so the 0 that a new GridSearch holds
// matches no grid.
std::uint64_t GridGraph::NextRevision() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

// Flood fills from each walkable node that has no area yet. Area 0 doubles as the "not visited"
// mark, which is why old numbers are cleared first.
void GridGraph::RecomputeAreas() {
    mRevision = NextRevision();
    for (auto& word : mFlags) NodeFlags::SetArea(word, 0);
    const auto open = [&](int x, int z) { return Contains(x, z) && NodeFlags::Walkable(flags(x, z)); };
    std::vector<int> frontier;
    std::uint32_t next = 1;
    for (int seed = 0; seed < nodeCount(); ++seed) {
        if (!NodeFlags::Walkable(mFlags[seed]) || NodeFlags::Area(mFlags[seed]) != 0) continue;
        // Beyond the last number the area stays 0, which searches read as "may be reachable".
        if (next > NodeFlags::kMaxArea) break;
        const std::uint32_t area = next++;
        NodeFlags::SetArea(mFlags[seed], area);
        frontier.assign(1, seed);
        while (!frontier.empty()) {
            const int node = frontier.back();
            frontier.pop_back();
            const int x = node % mWidth, z = node / mWidth;
            for (const auto [dx, dz] : kGridSteps) {
                const int nx = x + dx, nz = z + dz;
                // The same corner rule as in GridSearch::UpdateMoves: going from (0, 0) to (1, 1)
                // needs (1, 0) and (0, 1) open. The two must agree, or areas would not match what
                // a search can reach.
                if (!open(nx, nz) || (dx != 0 && dz != 0 && !(open(nx, z) && open(x, nz)))) continue;
                auto& word = mFlags[nx + nz * mWidth];
                if (NodeFlags::Area(word) != 0) continue;
                // Marked when pushed, not when popped, so a node enters the frontier only once.
                NodeFlags::SetArea(word, area);
                frontier.push_back(nx + nz * mWidth);
            }
        }
    }
}

}  // namespace Engine
