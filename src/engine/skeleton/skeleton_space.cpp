#include "engine/skeleton/skeleton_space.h"

namespace Engine::Skeletal {

void SkeletonSpace::Describe(TypeBuilder<SkeletonSpace>& type) {
    type.Static("BoneWorldPosition", &SkeletonSpace::BoneWorldPosition)
        .Static("WorldToSkeleton", &SkeletonSpace::WorldToSkeleton);
}

std::optional<Vector3> SkeletonSpace::BoneWorldPosition(const Ref<SkeletonRenderer>& renderer, std::string_view bone) {
    const std::shared_ptr<Skeleton> skeleton = renderer ? renderer->skeleton() : nullptr;
    const std::shared_ptr<Bone> found = skeleton ? skeleton->FindBone(bone) : nullptr;
    if (!found) return std::nullopt;
    skeleton->UpdateWorldTransform();
    const Vector2 place = found->GetSkeletonSpacePosition();
    return renderer->transform()->TransformPoint({place.x * skeleton->scaleX, place.y * skeleton->scaleY, 0});
}

std::optional<Vector2> SkeletonSpace::WorldToSkeleton(const Ref<SkeletonRenderer>& renderer, Vector3 world) {
    const std::shared_ptr<Skeleton> skeleton = renderer ? renderer->skeleton() : nullptr;
    if (!skeleton || skeleton->scaleX == 0 || skeleton->scaleY == 0) return std::nullopt;
    const Vector3 local = renderer->transform()->InverseTransformPoint(world);
    return Vector2(local.x / skeleton->scaleX, local.y / skeleton->scaleY);
}

}  // namespace Engine::Skeletal
