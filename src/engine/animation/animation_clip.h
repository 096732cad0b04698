#pragma once

#include "engine/animation/keys.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// One described member over time: a number, a flag, a vector, a colour or a rectangle. One whose object, component or
/// member is not there does nothing.
struct ClipChannel {
    static void Describe(TypeBuilder<ClipChannel>& type);

    /// From the animated object down to the one that changes.
    std::string path;
    std::string component = "Engine.Transform";
    std::string member;
    Easing easing = Easing::Linear;
    Keys keys;
};

/// In a file:
///
///   {"isLooping": true, "channels": [{"path": "Arm", "member": "localEulerAngles", "keys": [[0, 0], [0.5, 0, 0,
///   90]]}]}
class AnimationClip final : public Asset {
public:
    static void Describe(TypeBuilder<AnimationClip>& type);

    bool isLooping = false;
    /// What its author counts frames in; playing does not depend on it.
    float frameRate = 30;

    /// A list is never changed, only replaced.
    const std::shared_ptr<const std::vector<ClipChannel>>& channels() const { return mChannels; }
    void SetChannels(std::vector<ClipChannel> channels);
    /// The time of its last key.
    float length() const { return mLength; }

private:
    std::shared_ptr<const std::vector<ClipChannel>> mChannels = std::make_shared<std::vector<ClipChannel>>();
    float mLength = 0;
};

/// Mixes clips and writes the outcome into the objects below a root. Once it has met a clip it allocates nothing.
class ClipMixer {
public:
    /// Moves what the clip animates by `weight` from the mix so far towards the clip's values. A mix starts from the
    /// values that the members had when the mixer first met them.
    void Add(const Transform& root, const AnimationClip& clip, float time, float weight = 1);
    /// Writes the mix and begins the next. A member that has dropped out of the mix goes back to its first value.
    void Apply();
    /// Forgets which objects the paths led to.
    void Unbind() { mBindings.clear(); }

private:
    struct Slot {
        Ref<Component> component;
        const PropertyInfo* member = nullptr;
        Vector4 rest;
        Vector4 mixed;
        bool isMixed = false;
        bool wasMixed = false;
    };
    struct Binding {
        std::shared_ptr<const std::vector<ClipChannel>> channels;
        std::vector<std::optional<size_t>> slots;
    };

    const Binding& Bind(const Transform& root, const AnimationClip& clip);
    std::optional<size_t> SlotOf(const Transform& root, const ClipChannel& channel);

    std::vector<Slot> mSlots;
    std::vector<Binding> mBindings;
    bool mIsApplying = false;
};

}  // namespace Engine
