/*
 * Holds clips as channels of keys and mixes them into the members of components. ClipMixer binds a
 * clip's channels to slots, one for each component and member, so clips that key the same member
 * share a slot. Add blends values into the slots and Apply writes them out and resets them, so the
 * clips of a frame are added in order before one Apply. Between the two, values of every kind
 * travel as a Vector4.
 */
#include "engine/animation/animation_clip.h"

#include "engine/core/guard.h"

namespace Engine {
namespace {

// Needs a setter, and a value that fits into a Vector4.
bool CanBeKeyed(const PropertyInfo& member) {
    const Kind kind = member.shape->kind;
    const size_t axes = AxesOf(kind).size();
    return member.set &&
           (kind == Kind::Bool || kind == Kind::Integer || kind == Kind::Number || (axes > 0 && axes <= 4));
}

Vector4 ToNumbers(const Value& value) {
    if (const auto* floats = value.If<Value::Floats>())
        return {floats->axes[0], floats->axes[1], floats->axes[2], floats->axes[3]};
    if (const bool* flag = value.If<bool>()) return Vector4(*flag ? 1 : 0);
    return value.IsNone() ? Vector4() : Vector4(FromValue<float>(value));
}

Value FromNumbers(Vector4 numbers, Kind kind) {
    switch (kind) {
        // Blending can leave a flag between 0 and 1; from 0.5 on it is set. Integers are rounded,
        // so 2.7 becomes 3.
        case Kind::Bool: return Value(numbers.x >= 0.5f);
        case Kind::Integer: return ToValue(RoundToInt(numbers.x));
        case Kind::Number: return ToValue(numbers.x);
        default: return Value(Value::Floats{kind, {numbers.x, numbers.y, numbers.z, numbers.w}});
    }
}

}  // namespace

void ClipChannel::Describe(TypeBuilder<ClipChannel>& type) {
    type.Constructor<>()
        .Field("path", &ClipChannel::path, Stored)
        .Field("component", &ClipChannel::component, Stored)
        .Field("member", &ClipChannel::member, Stored)
        .Field("easing", &ClipChannel::easing, Stored)
        .Field("keys", &ClipChannel::keys, Stored);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    // Returns a copy, so a change has to come back through SetChannels, which renews the length.
    const auto channels = [](AnimationClip& self) { return *self.mChannels; };
    type.Constructor<>()
        .Field("isLooping", &AnimationClip::isLooping, Stored)
        .Field("frameRate", &AnimationClip::frameRate, Stored)
        .Property("channels", channels, &AnimationClip::SetChannels, Stored)
        .Property("length", &AnimationClip::length);
}

// The length is that of the longest channel: 1.5 when they end at 0.5 and 1.5, and 0 without any.
// The vector is new each time because ClipMixer knows its bindings by it, and would go on using
// old slots if it were changed in place.
void AnimationClip::SetChannels(std::vector<ClipChannel> channels) {
    mLength = 0;
    for (const ClipChannel& channel : channels) mLength = std::max(mLength, channel.keys.endTime());
    mChannels = std::make_shared<std::vector<ClipChannel>>(std::move(channels));
}

void ClipMixer::Add(const Transform& root, const AnimationClip& clip, float time, float weight) {
    time = WrapTime(time, clip.length(), clip.isLooping);
    const Binding& binding = Bind(root, clip);
    for (size_t index = 0; index < binding.slots.size(); ++index) {
        if (!binding.slots[index]) continue;
        const ClipChannel& channel = (*binding.channels)[index];
        Slot& slot = mSlots[*binding.slots[index]];
        const bool isFlag = slot.member->shape->kind == Kind::Bool;
        const Vector4 value = isFlag ? channel.keys.HeldAt(time) : channel.keys.At(time, channel.easing);
        // Full weight replaces what earlier clips left, and less blends from it, or from the rest
        // value for the first clip. After 10 at weight 1, 20 at weight 0.25 gives 12.5.
        slot.mixed = weight >= 1 ? value : Lerp(slot.mixed, value, weight);
        slot.isMixed = true;
    }
}

void ClipMixer::Apply() {
    // A setter may call a script, which may step this very mixer.
    if (std::exchange(mIsApplying, true)) return;
    for (size_t index = 0; index < mSlots.size(); ++index) {
        // Copied and reset before the setter runs, since a script called by it may add to this
        // slot or grow the vector. What it adds is then kept, not wiped.
        const Slot slot = mSlots[index];
        mSlots[index] = {slot.component, slot.member, slot.rest, slot.rest, false, slot.isMixed};
        // A slot that was mixed last time but not now is written once more, with its rest value,
        // and then left alone.
        if (slot.component && (slot.isMixed || slot.wasMixed))
            Guarded(
                [&] { slot.member->Set(ToValue(slot.component), FromNumbers(slot.mixed, slot.member->shape->kind)); });
    }
    mIsApplying = false;
}

// Searches by path and name only once for each set of channels. The root is not part of the key,
// so one mixer must serve one root.
const ClipMixer::Binding& ClipMixer::Bind(const Transform& root, const AnimationClip& clip) {
    const auto known = std::ranges::find(mBindings, clip.channels(), &Binding::channels);
    if (known != mBindings.end()) return *known;
    Binding binding{clip.channels()};
    for (const ClipChannel& channel : *binding.channels) binding.slots.push_back(SlotOf(root, channel));
    return mBindings.emplace_back(std::move(binding));
}

std::optional<size_t> ClipMixer::SlotOf(const Transform& root, const ClipChannel& channel) {
    const Ref<Transform> object = root.Find(channel.path);
    const TypeInfo* type = FindType(channel.component);
    const Ref<Component> component = object && type ? object->GetComponent(*type) : nullptr;
    const PropertyInfo* member = component ? component->GetType().FindProperty(channel.member) : nullptr;
    // The empty result keeps the channel's place, so that slots and channels share their index.
    if (!member || !CanBeKeyed(*member) || channel.keys.empty()) return std::nullopt;

    for (size_t index = 0; index < mSlots.size(); ++index) {
        if (mSlots[index].component == component && mSlots[index].member == member) return index;
    }
    // What the member holds when it is first bound is its rest value; clips bound later find the
    // slot above and keep it.
    const Vector4 rest = ToNumbers(member->Get(ToValue(component)));
    mSlots.push_back({component, member, rest, rest});
    return mSlots.size() - 1;
}

}  // namespace Engine
