#include "engine/skeleton/skeleton.h"

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"

namespace Engine::Skeletal {

void Bone::Describe(TypeBuilder<Bone>& type) {
    type.Property("name", [](Bone& self) { return self.setup.name; })
        .Field("position", &Bone::position)
        .Field("rotation", &Bone::rotation)
        .Field("scale", &Bone::scale)
        .Method("GetSkeletonSpacePosition", &Bone::GetSkeletonSpacePosition)
        .Method("SetPositionSkeletonSpace", &Bone::SetPositionSkeletonSpace);
}

void Bone::SetPositionSkeletonSpace(Vector2 place) {
    const Vector2 local = MultiplyPoint(glm::inverse(mParentToSkeleton), {place, 0});
    if (IsFinite(local)) position = local;
}

void Skeleton::Describe(TypeBuilder<Skeleton>& type) {
    type.Field("data", &Skeleton::data)
        .Field("scaleX", &Skeleton::scaleX)
        .Field("scaleY", &Skeleton::scaleY)
        .Property("bones", &Skeleton::bones)
        .Method("FindBone", &Skeleton::FindBone)
        .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
        .Method("UpdateWorldTransform", &Skeleton::UpdateWorldTransform);
}

Skeleton::Skeleton(SkeletonData& data) : data(AsAsset<SkeletonData>(&data)) {
    for (const BoneData& setup : data.bones) {
        auto bone = std::make_shared<Bone>(setup);
        bone->mParent = IndexOf(setup.parent);
        mBones.push_back(std::move(bone));
    }
    UpdateWorldTransform();
}

std::optional<size_t> Skeleton::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find_if(mBones, [&](const auto& bone) { return bone->setup.name == name; });
    return found == mBones.end() ? std::nullopt : std::optional<size_t>(found - mBones.begin());
}

std::shared_ptr<Bone> Skeleton::FindBone(std::string_view name) const {
    const std::optional<size_t> index = IndexOf(name);
    return index ? mBones[*index] : nullptr;
}

void Skeleton::SetToSetupPose() {
    for (const auto& bone : mBones) static_cast<Pose&>(*bone) = bone->setup;
}

void Skeleton::Apply(const Motion& motion, float time) {
    for (const BoneMotion& keys : motion.bones) {
        const std::shared_ptr<Bone> bone = FindBone(keys.bone);
        if (!bone) continue;
        if (!keys.position.empty()) bone->position = keys.position.At(time, keys.easing);
        if (!keys.rotation.empty()) bone->rotation = keys.rotation.At(time, keys.easing).x;
        if (!keys.scale.empty()) bone->scale = keys.scale.At(time, keys.easing);
    }
}

void Skeleton::Undo(const Motion& motion) {
    for (const BoneMotion& keys : motion.bones) {
        const std::shared_ptr<Bone> bone = FindBone(keys.bone);
        if (!bone) continue;
        if (!keys.position.empty()) bone->position = bone->setup.position;
        if (!keys.rotation.empty()) bone->rotation = bone->setup.rotation;
        if (!keys.scale.empty()) bone->scale = bone->setup.scale;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (const auto& bone : mBones) {
        if (bone->mParent) bone->mParentToSkeleton = mBones[*bone->mParent]->mToSkeleton;
        bone->mToSkeleton = bone->mParentToSkeleton * bone->ToMatrix();
    }
}

void TrackEntry::Describe(TypeBuilder<TrackEntry>& type) {
    type.Property("animation", [](TrackEntry& self) { return self.animation; })
        .Field("loop", &TrackEntry::loop)
        .Field("trackTime", &TrackEntry::trackTime);
}

void AnimationState::Describe(TypeBuilder<AnimationState>& type) {
    type.Field("timeScale", &AnimationState::timeScale)
        .Method("SetAnimation", &AnimationState::SetAnimation, Defaults(false))
        .Method("GetCurrent", &AnimationState::GetCurrent)
        .Method("ClearTracks", &AnimationState::ClearTracks)
        .Method("Update", &AnimationState::Update);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kTrackCount) throw Exception(Format("A skeleton has no track {0}", track));
    std::shared_ptr<Motion> animation = skeleton->data->FindAnimation(name);
    if (!animation) throw Exception(Format("The skeleton has no animation \"{0}\"", name));
    Clear(mTracks[track]);
    return mTracks[track] = std::make_shared<TrackEntry>(TrackEntry{std::move(animation), loop});
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < kTrackCount ? mTracks[track] : nullptr;
}

void AnimationState::ClearTracks() {
    for (auto& entry : mTracks) Clear(entry);
}

void AnimationState::Clear(std::shared_ptr<TrackEntry>& entry) {
    if (entry) skeleton->Undo(*std::exchange(entry, nullptr)->animation);
}

void AnimationState::Update(float seconds) {
    for (const auto& entry : mTracks) {
        if (!entry) continue;
        if (std::isfinite(seconds * timeScale)) entry->trackTime += seconds * timeScale;
        skeleton->Apply(*entry->animation, WrapTime(entry->trackTime, entry->animation->duration(), entry->loop));
    }
}

}  // namespace Engine::Skeletal
