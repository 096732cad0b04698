#include "sequencer/proto_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "sequencer/data/sequence.pb.h"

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
    if (name == "TARGET") return "_TARGET_0";
    if (StartsWith(name, "TARGET_")) return "_TARGET" + name.substr(6);
    if (name == "HOOK") return "_HOOK_0";
    if (StartsWith(name, "HOOK_")) return "_HOOK" + name.substr(4);
    return "";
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

std::string FProtoHelper::GetBindingName(int referenceType, int relativeId, int absoluteId, int pointId) {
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
            // Points are places, not actors: they have no key.
            if (PPointBinding_IsValid(pointId))
                Log::Error("{0}", PPointBinding_Name(static_cast<PPointBinding>(pointId)));
            return "";
        default: return "";
    }
}

std::string FProtoHelper::GetBindingName(const std::string& prefix, int index, int repeatIndex) {
    return repeatIndex < 0 ? fmt::format("{}_{}", prefix, index)
                           : fmt::format("{}_{}@{}", prefix, index, repeatIndex + 1);
}

}  // namespace Ravo
