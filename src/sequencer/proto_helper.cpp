#include "sequencer/proto_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/reflect/type_builder.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence.pb.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

constexpr std::string_view kBuiltInKeys[] = {"WORLD",  "CAMERA",         "SOURCE_GROUP_CENTER", "TARGET_GROUP_CENTER",
                                             "SOURCE", "SOURCE_ABSOLUTE"};

/// The key of a slot, from the name of its member.
std::string KeyOfSlotName(std::string name) {
    for (const auto key : kBuiltInKeys)
        if (name == key) return name;
    if (name == "SOURCE_GROUP_CENTER_ABSOLUTE") return "SOURCE_GROUP_CENTER";
    if (name == "TARGET_GROUP_CENTER_ABSOLUTE") return "TARGET_GROUP_CENTER";
    if (name == "TARGET_ABSOLUTE") return "_ABSOLUTE_TARGET_0";
    if (EndsWith(name, "_ABSOLUTE") && StartsWith(name, "TARGET"))
        return "_ABSOLUTE_TARGET" + name.substr(6, name.size() - 6 - 9);
    if (EndsWith(name, "_ABSOLUTE")) return "";
    if (name == "TARGET") return "_TARGET_0";
    if (StartsWith(name, "TARGET_")) return "_TARGET" + name.substr(6);
    if (name == "HOOK") return "_HOOK_0";
    if (StartsWith(name, "HOOK_")) return "_HOOK" + name.substr(4);
    // Points are places, not actors: they have no key.
    Log::Error("{0}", name);
    return "";
}

std::string KeyOf(int referenceType, int relativeId, int absoluteId, int pointId) {
    switch (referenceType) {
        case RELATIVE:
            return PRelativeBinding_IsValid(relativeId)
                       ? KeyOfSlotName(PRelativeBinding_Name(static_cast<PRelativeBinding>(relativeId)))
                       : "";
        case ABSOLUTE:
            return PAbsoluteBinding_IsValid(absoluteId)
                       ? KeyOfSlotName(PAbsoluteBinding_Name(static_cast<PAbsoluteBinding>(absoluteId)))
                       : "";
        case POINT:
            return PPointBinding_IsValid(pointId)
                       ? KeyOfSlotName(PPointBinding_Name(static_cast<PPointBinding>(pointId)))
                       : "";
        default: return "";
    }
}

/// Every member of a stored enumeration, by its stored name.
template <class E>
void DescribeStored(Engine::TypeBuilder<E>& type, const google::protobuf::EnumDescriptor& stored) {
    for (int i = 0; i < stored.value_count(); ++i)
        type.Value(stored.value(i)->name(), static_cast<E>(stored.value(i)->number()));
}

}  // namespace

Color FProtoHelper::ToColor(const PColour& colour) {
    return {static_cast<float>(colour.r()) / 255, static_cast<float>(colour.g()) / 255,
            static_cast<float>(colour.b()) / 255, static_cast<float>(colour.a()) / 255};
}

PColour FProtoHelper::ToPColour(Color color) {
    const auto channel = [](float value) {
        const float scaled = std::nearbyint(value * 255);  // the default rounding sends halves to even
        return static_cast<uint32_t>(std::isfinite(scaled) ? std::clamp(scaled, 0.0f, 4.0e9f) : 0.0f);
    };
    PColour colour;
    colour.set_r(channel(color.r));
    colour.set_g(channel(color.g));
    colour.set_b(channel(color.b));
    colour.set_a(channel(color.a));
    return colour;
}

Vector3 FProtoHelper::ToVector3(const PPoint3* point) {
    return point ? Vector3(point->x(), point->y(), point->z()) : Vector3(0);
}

PPoint3 FProtoHelper::ToPPoint3(Vector3 vector) {
    PPoint3 point;
    point.set_x(vector.x);
    point.set_y(vector.y);
    point.set_z(vector.z);
    return point;
}

Vector2 FProtoHelper::ToVector2(const PPoint2* point) {
    return point ? Vector2(point->x(), point->y()) : Vector2(0);
}

void Describe(TypeBuilder<PRelativeBinding>& type) {
    DescribeStored(type, *PRelativeBinding_descriptor());
}

void Describe(TypeBuilder<PAbsoluteBinding>& type) {
    DescribeStored(type, *PAbsoluteBinding_descriptor());
}

void Describe(TypeBuilder<PHitType>& type) {
    DescribeStored(type, *PHitType_descriptor());
}

void FProtoHelper::Describe(TypeBuilder<FProtoHelper>& type) {
    using T = FProtoHelper;
    type.Static("GetBindingName", Overload<int, int, int, int>(&T::GetBindingName))
        .Static("GetBindingName", Overload<const std::string&, int, int>(&T::GetBindingName))
        .Static("GetAnimatorTrigger", &T::GetAnimatorTrigger)
        .Static("GetRelativeBindingRepeatChecked", &T::GetRelativeBindingRepeatChecked)
        .Static("GetAbsoluteBindingRepeatChecked", &T::GetAbsoluteBindingRepeatChecked)
        .Static("GetBindingRepeatChecked", &T::GetBindingRepeatChecked);
}

std::string FProtoHelper::GetBindingName(int referenceType, int relativeId, int absoluteId, int pointId) {
    std::string key = KeyOf(referenceType, relativeId, absoluteId, pointId);
    Log::Info("{0}", key);
    return key;
}

std::string FProtoHelper::GetAnimatorTrigger(int trigger) {
    const PSettings& settings = FSequenceAdapter::Settings();
    if (trigger < 0 || trigger >= settings.animator_triggers_size())
        throw std::out_of_range(fmt::format("the settings name no animator trigger {}", trigger));
    return settings.animator_triggers(trigger);
}

std::string FProtoHelper::GetBindingName(const std::string& prefix, int index, int repeatIndex) {
    return repeatIndex < 0 ? fmt::format("{}_{}", prefix, index)
                           : fmt::format("{}_{}@{}", prefix, index, std::int64_t{repeatIndex} + 1);
}

}  // namespace Ravo
