#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/maths.h"

namespace Ravo {

class PColour;
class PPoint2;
class PPoint3;

/// Conversions between stored messages and engine values, and the binding keys of slots.
struct FProtoHelper {
    static Engine::Color ToColor(const PColour& colour);
    /// Each component times 255, to the nearest integer, halves to even.
    static PColour ToPColour(Engine::Color color);
    /// An absent point is the zero vector.
    static Engine::Vector3 ToVector3(const PPoint3* point);
    static PPoint3 ToPPoint3(Engine::Vector3 vector);
    static Engine::Vector2 ToVector2(const PPoint2* point);

    /// The key of a slot: "SOURCE", "WORLD", "_TARGET_0", "_ABSOLUTE_TARGET_7", "_HOOK_3"; empty for a slot that
    /// has none.
    static std::string GetBindingName(int referenceType, int relativeId, int absoluteId, int pointId);
    /// "_TARGET_2", or "_TARGET_2@1" for repeat copy 0.
    static std::string GetBindingName(const std::string& prefix, int index, int repeatIndex);
};

}  // namespace Ravo
