/*
 * Converts between stored messages and engine values, and gives binding slots the string keys used
 * as binding names. A key is made in two steps: the stored enumeration turns the slot's number
 * into its member's name, and fixed rules rewrite that name. A slot without a key yields an empty
 * string, while an animator trigger out of range throws. Describe offers the conversions to
 * scripts.
 */
#include "sequencer/proto_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/reflect/type_builder.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/position.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal
    // instead of failing.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap for a short text and substr
    // would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Names that serve as their own keys. KeyOfSlotName matches them whole before its prefix and
// suffix rules, which would otherwise turn "SOURCE_ABSOLUTE" into an empty key and
// "TARGET_GROUP_CENTER" into "_TARGET_GROUP_CENTER".
constexpr std::string_view kBuiltInKeys[] = {"WORLD",  "CAMERA",         "SOURCE_GROUP_CENTER", "TARGET_GROUP_CENTER",
                                             "SOURCE", "SOURCE_ABSOLUTE"};

/// The key of a slot, from the name of its member.
std::string KeyOfSlotName(std::string name) {
    for (const auto key : kBuiltInKeys)
        if (name == key) return name;
    if (name == "SOURCE_GROUP_CENTER_ABSOLUTE") return "SOURCE_GROUP_CENTER";
    if (name == "TARGET_GROUP_CENTER_ABSOLUTE") return "TARGET_GROUP_CENTER";
    // The unnumbered target is number 0. The general rule below would leave the number out and
    // give "_ABSOLUTE_TARGET".
    if (name == "TARGET_ABSOLUTE") return "_ABSOLUTE_TARGET_0";
    // Cuts the 6 characters of "TARGET" and the 9 of "_ABSOLUTE": "TARGET_2_ABSOLUTE" has 17,
    // keeps the 2 in the middle and becomes "_ABSOLUTE_TARGET_2".
    if (EndsWith(name, "_ABSOLUTE") && StartsWith(name, "TARGET"))
        return "_ABSOLUTE_TARGET" + name.substr(6, name.size() - 6 - 9);
    // Any other absolute name, such as "POINT_ABSOLUTE", has no key and, unlike the names that
    // reach the end, is not logged.
    if (EndsWith(name, "_ABSOLUTE")) return "";
    if (name == "TARGET") return "_TARGET_0";
    // The underscore stays with the number: "TARGET_2" becomes "_TARGET_2", as "HOOK_3" becomes
    // "_HOOK_3" below.
    if (StartsWith(name, "TARGET_")) return "_TARGET" + name.substr(6);
    if (name == "HOOK") return "_HOOK_0";
    if (StartsWith(name, "HOOK_")) return "_HOOK" + name.substr(4);
    // Points are places, not actors: they have no key.
    Log::Error("{0}", name);
    return "";
}

// Only the id that belongs to `referenceType` is read, so the others may hold anything.
std::string KeyOf(int referenceType, int relativeId, int absoluteId, int pointId) {
    switch (referenceType) {
        case RELATIVE:
            // An unknown number is turned away first, because protobuf names it with an empty
            // string, which KeyOfSlotName would log as an error.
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
    // The members come from the descriptor, so one added to the stored enumeration is described
    // with no change here.
    for (int i = 0; i < stored.value_count(); ++i)
        type.Value(stored.value(i)->name(), static_cast<E>(stored.value(i)->number()));
}

}  // namespace

// Maps 255 to 1 and does not clamp: 510 gives 2, which Color2PColour writes back as 510.
Color FProtoHelper::PColour2Color(const PColour& colour) {
    return {static_cast<float>(colour.r()) / 255, static_cast<float>(colour.g()) / 255,
            static_cast<float>(colour.b()) / 255, static_cast<float>(colour.a()) / 255};
}

PColour FProtoHelper::Color2PColour(Color color) {
    const auto channel = [](float value) {
        const float scaled = std::nearbyint(value * 255);  // the default rounding sends halves to even
        // Infinite and NaN channels become 0, since casting them to an integer is undefined, and
        // so do negative ones. Channels above 1 survive, up to 4000000000, which still fits 32
        // unsigned bits.
        return static_cast<uint32_t>(std::isfinite(scaled) ? std::clamp(scaled, 0.0f, 4.0e9f) : 0.0f);
    };
    PColour colour;
    colour.set_r(channel(color.r));
    colour.set_g(channel(color.g));
    colour.set_b(channel(color.b));
    colour.set_a(channel(color.a));
    return colour;
}

Vector2 FProtoHelper::PPoint2Vector(const PPoint2* point) {
    return point ? Vector2(point->x(), point->y()) : Vector2(0);
}

// Null stands for a point that is not set, as when FPosition::FromMessage reads a message without
// an offset, and gives zero.
Vector3 FProtoHelper::PPoint2Vector(const PPoint3* point) {
    return point ? Vector3(point->x(), point->y(), point->z()) : Vector3(0);
}

Vector4 FProtoHelper::PPoint2Vector(const PPoint4* point) {
    return point ? Vector4(point->x(), point->y(), point->z(), point->w()) : Vector4(0);
}

PPoint2 FProtoHelper::Vector2PPoint(Vector2 vector) {
    PPoint2 point;
    point.set_x(vector.x);
    point.set_y(vector.y);
    return point;
}

PPoint3 FProtoHelper::Vector2PPoint(Vector3 vector) {
    PPoint3 point;
    point.set_x(vector.x);
    point.set_y(vector.y);
    point.set_z(vector.z);
    return point;
}

PPoint4 FProtoHelper::Vector2PPoint(Vector4 vector) {
    PPoint4 point;
    point.set_x(vector.x);
    point.set_y(vector.y);
    point.set_z(vector.z);
    point.set_w(vector.w);
    return point;
}

FPosition FProtoHelper::PPosition2FPosition(const PPosition& message) {
    return FPosition::FromMessage(message);
}

PPosition FProtoHelper::FPosition2PPosition(const FPosition& position) {
    return position.ToMessage();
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
    // Messages cross as shared records, so a script may hand none to the point conversions.
    const auto point = [](auto vector) {
        using Point = decltype(Vector2PPoint(vector));
        // The unary plus turns the lambda into a plain function pointer. The vector handed to
        // `point` serves only by its type: Vector2(0) selects PPoint2.
        return +[](std::shared_ptr<const Point> given) { return PPoint2Vector(given.get()); };
    };
    type.Static("PColour2Color", &T::PColour2Color)
        .Static("Color2PColour", &T::Color2PColour)
        .Static("PPoint2Vector", point(Vector2(0)))
        .Static("PPoint2Vector", point(Vector3(0)))
        .Static("PPoint2Vector", point(Vector4(0)))
        .Static("Vector2PPoint", Overload<Vector2>(&T::Vector2PPoint))
        .Static("Vector2PPoint", Overload<Vector3>(&T::Vector2PPoint))
        .Static("Vector2PPoint", Overload<Vector4>(&T::Vector2PPoint))
        .Static("PPosition2FPosition", &T::PPosition2FPosition)
        .Static("FPosition2PPosition", &T::FPosition2PPosition)
        .Static("GetBindingName", Overload<int, int, int, int>(&T::GetBindingName))
        .Static("GetBindingName", Overload<const std::string&, int, int>(&T::GetBindingName))
        .Static("GetAnimatorTrigger", &T::GetAnimatorTrigger)
        .Static("GetRelativeBindingRepeatChecked", &T::GetRelativeBindingRepeatChecked)
        .Static("GetAbsoluteBindingRepeatChecked", &T::GetAbsoluteBindingRepeatChecked)
        .Static("GetBindingRepeatChecked", &T::GetBindingRepeatChecked)
        .Static("GetSequenceWithTemplateOverrideChecked", &T::GetSequenceWithTemplateOverrideChecked)
        .Static("GetTimelineWithTemplateOverrideChecked", &T::GetTimelineWithTemplateOverrideChecked)
        .Static("CheckAndGenerateSequenceRepeatTimeline", &T::CheckAndGenerateSequenceRepeatTimeline)
        .Static("GenerateRepeatTimeline", &T::GenerateRepeatTimeline);
}

// Logs the key on each call, an empty one included.
std::string FProtoHelper::GetBindingName(int referenceType, int relativeId, int absoluteId, int pointId) {
    std::string key = KeyOf(referenceType, relativeId, absoluteId, pointId);
    Log::Info("{0}", key);
    return key;
}

std::string FProtoHelper::GetAnimatorTrigger(int trigger) {
    const PSettings& settings = FSequenceAdapter::Settings();
    // Tested here because protobuf's own element access does not check the index in release
    // builds.
    if (trigger < 0 || trigger >= settings.animator_triggers_size())
        throw std::out_of_range(fmt::format("the settings name no animator trigger {}", trigger));
    return settings.animator_triggers(trigger);
}

// A negative `repeatIndex` adds no suffix; others count from 0 and are written from 1, so
// "_TARGET", 2 and 0 give "_TARGET_2@1". The sum is 64-bit, so the largest int does not overflow.
std::string FProtoHelper::GetBindingName(const std::string& prefix, int index, int repeatIndex) {
    return repeatIndex < 0 ? fmt::format("{}_{}", prefix, index)
                           : fmt::format("{}_{}@{}", prefix, index, std::int64_t{repeatIndex} + 1);
}

}  // namespace Ravo
