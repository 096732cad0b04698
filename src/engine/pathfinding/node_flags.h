#pragma once

#include <cstdint>

namespace Engine {

/// The flag word of a grid node, as grid files store it: bit 0 walkable, bits 1-18 connected area, bits 19-22 tag,
/// bit 23 see-through, bits 24-31 graph index. Each setter touches only its own bits.
namespace NodeFlags {

inline constexpr std::uint32_t kWalkable = 1u;
inline constexpr int kAreaShift = 1;
inline constexpr std::uint32_t kAreaMask = 0x3FFFFu << kAreaShift;
inline constexpr std::uint32_t kMaxArea = 0x3FFFFu;
inline constexpr int kTagShift = 19;
inline constexpr std::uint32_t kTagMask = 0xFu << kTagShift;
inline constexpr std::uint32_t kTransparent = 1u << 23;
inline constexpr int kGraphShift = 24;
inline constexpr std::uint32_t kGraphMask = 0xFFu << kGraphShift;

constexpr bool Walkable(std::uint32_t flags) {
    return (flags & kWalkable) != 0;
}
constexpr std::uint32_t Area(std::uint32_t flags) {
    return (flags & kAreaMask) >> kAreaShift;
}
constexpr int Tag(std::uint32_t flags) {
    return static_cast<int>((flags & kTagMask) >> kTagShift);
}
constexpr bool Transparent(std::uint32_t flags) {
    return (flags & kTransparent) != 0;
}
constexpr int GraphIndex(std::uint32_t flags) {
    return static_cast<int>((flags & kGraphMask) >> kGraphShift);
}

constexpr void SetWalkable(std::uint32_t& flags, bool walkable) {
    flags = walkable ? flags | kWalkable : flags & ~kWalkable;
}
constexpr void SetArea(std::uint32_t& flags, std::uint32_t area) {
    flags = (flags & ~kAreaMask) | ((area & kMaxArea) << kAreaShift);
}
constexpr void SetTag(std::uint32_t& flags, int tag) {
    flags = (flags & ~kTagMask) | ((static_cast<std::uint32_t>(tag) & 0xFu) << kTagShift);
}
constexpr void SetTransparent(std::uint32_t& flags, bool transparent) {
    flags = transparent ? flags | kTransparent : flags & ~kTransparent;
}
constexpr void SetGraphIndex(std::uint32_t& flags, int index) {
    flags = (flags & ~kGraphMask) | ((static_cast<std::uint32_t>(index) & 0xFFu) << kGraphShift);
}

/// Whether a walker whose traversable tags are `tagMask` (bit n for tag n) may stand on the node.
constexpr bool Traversable(std::uint32_t flags, std::uint32_t tagMask) {
    return Walkable(flags) && ((tagMask >> Tag(flags)) & 1u) != 0;
}

}  // namespace NodeFlags
}  // namespace Engine
