#include "engine/skeleton/skeleton_data.h"

#include "engine/reflect/type_builder.h"

namespace Engine::Skeletal {
namespace {

template <class T>
TypeBuilder<T>& DescribePose(TypeBuilder<T>& type) {
    return type.template Constructor<>()
        .Field("position", &Pose::position, Stored)
        .Field("rotation", &Pose::rotation, Stored)
        .Field("scale", &Pose::scale, Stored);
}

}  // namespace

void BoneData::Describe(TypeBuilder<BoneData>& type) {
    DescribePose(type).Field("name", &BoneData::name, Stored).Field("parent", &BoneData::parent, Stored);
}

void PictureData::Describe(TypeBuilder<PictureData>& type) {
    DescribePose(type)
        .Field("bone", &PictureData::bone, Stored)
        .Field("sprite", &PictureData::sprite, Stored)
        .Field("color", &PictureData::color, Stored);
}

void BoneMotion::Describe(TypeBuilder<BoneMotion>& type) {
    type.Constructor<>()
        .Field("bone", &BoneMotion::bone, Stored)
        .Field("easing", &BoneMotion::easing, Stored)
        .Field("position", &BoneMotion::position, Stored)
        .Field("rotation", &BoneMotion::rotation, Stored)
        .Field("scale", &BoneMotion::scale, Stored);
}

void Motion::Describe(TypeBuilder<Motion>& type) {
    type.Constructor<>()
        .Field("name", &Motion::name, Stored)
        .Field("bones", &Motion::bones, Stored)
        .Property("duration", &Motion::duration);
}

float Motion::duration() const {
    float end = 0;
    for (const BoneMotion& bone : bones)
        end = std::max({end, bone.position.endTime(), bone.rotation.endTime(), bone.scale.endTime()});
    return end;
}

void SkeletonData::Describe(TypeBuilder<SkeletonData>& type) {
    type.Constructor<>()
        .Field("bones", &SkeletonData::bones, Stored)
        .Field("pictures", &SkeletonData::pictures, Stored)
        .Field("animations", &SkeletonData::animations, Stored)
        .Method("FindAnimation", &SkeletonData::FindAnimation);
}

std::shared_ptr<Motion> SkeletonData::FindAnimation(std::string_view name) const {
    const auto found = std::ranges::find_if(animations, [&](const auto& each) { return each && each->name == name; });
    return found == animations.end() ? nullptr : *found;
}

}  // namespace Engine::Skeletal
