#pragma once

#include "engine/animation/keys.h"
#include "engine/content/sprite.h"

namespace Engine::Skeletal {

/// A place on the parent's x and y. The rotation is in degrees, anticlockwise.
struct Pose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1};

    Matrix4x4 ToMatrix() const { return TRS({position, 0}, AngleAxis(rotation, kForward), {scale, 1}); }
};

/// A bone in the setup pose. It is a root unless `parent` names an earlier bone.
struct BoneData : Pose {
    static void Describe(TypeBuilder<BoneData>& type);

    std::string name;
    std::string parent;
};

/// A sprite that moves with a bone; without one it stays in the skeleton's space.
struct PictureData : Pose {
    static void Describe(TypeBuilder<PictureData>& type);

    std::string bone;
    std::shared_ptr<Sprite> sprite;
    Color color = kWhite;
};

/// How one bone moves. What has no keys is left alone.
struct BoneMotion {
    static void Describe(TypeBuilder<BoneMotion>& type);

    std::string bone;
    Easing easing = Easing::Linear;
    Keys position, rotation, scale;
};

struct Motion {
    static void Describe(TypeBuilder<Motion>& type);

    std::string name;
    std::vector<BoneMotion> bones;

    /// The time of its last key.
    float duration() const;
};

/// What all skeletons of one character share. Pictures are drawn in their order. In a file:
///
///   {"bones": [{"name": "body"}, {"name": "arm", "parent": "body", "position": [0.2, 0.5]}],
///    "pictures": [{"bone": "arm", "sprite": "address"}],
///    "animations": [{"name": "wave", "bones": [{"bone": "arm", "rotation": [[0, 0], [0.5, 60], [1, 0]]}]}]}
class SkeletonData final : public Asset {
public:
    static void Describe(TypeBuilder<SkeletonData>& type);

    std::vector<BoneData> bones;
    std::vector<PictureData> pictures;
    std::vector<std::shared_ptr<Motion>> animations;

    std::shared_ptr<Motion> FindAnimation(std::string_view name) const;
};

}  // namespace Engine::Skeletal
