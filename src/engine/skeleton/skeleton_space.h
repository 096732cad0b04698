#pragma once

#include <optional>
#include <string_view>

#include "engine/skeleton/skeleton_renderer.h"

namespace Engine::Skeletal {

/// Between the space of a drawn skeleton and the world: where a bone shows, and which skeleton point lies under a world
/// point. Both go through the renderer's object and the skeleton's two scales, as drawing does.
class SkeletonSpace final {
public:
    static void Describe(TypeBuilder<SkeletonSpace>& type);

    /// None without a skeleton or such a bone. Poses the skeleton first, so that the answer is that of this moment.
    static std::optional<Vector3> BoneWorldPosition(const Ref<SkeletonRenderer>& renderer, std::string_view bone);
    /// None without a skeleton, or when a scale of zero folds the skeleton onto a line.
    static std::optional<Vector2> WorldToSkeleton(const Ref<SkeletonRenderer>& renderer, Vector3 world);
};

}  // namespace Engine::Skeletal
