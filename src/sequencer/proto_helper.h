#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"

namespace Ravo {

class FSequence;
enum PRelativeBinding : int;
enum PAbsoluteBinding : int;
enum PHitType : int;
class PColour;
class PSequence;
class PTimeline;
class PPoint2;
class PPoint3;
class PPoint4;
class PPosition;
class FPosition;

/// Conversions between stored messages and engine values, and the binding keys of slots.
struct FProtoHelper {
    static void Describe(Engine::TypeBuilder<FProtoHelper>& type);

    static Engine::Color PColour2Color(const PColour& colour);
    /// Each component times 255, to the nearest integer, halves to even.
    static PColour Color2PColour(Engine::Color color);
    /// An absent point is the zero vector of its size.
    static Engine::Vector2 PPoint2Vector(const PPoint2* point);
    static Engine::Vector3 PPoint2Vector(const PPoint3* point);
    static Engine::Vector4 PPoint2Vector(const PPoint4* point);
    static PPoint2 Vector2PPoint(Engine::Vector2 vector);
    static PPoint3 Vector2PPoint(Engine::Vector3 vector);
    static PPoint4 Vector2PPoint(Engine::Vector4 vector);
    /// A position that names its actor by binding name; an empty stored name becomes the key of its slots.
    static FPosition PPosition2FPosition(const PPosition& message);
    /// Writes the binding name, not the slots, so that it reads back by name.
    static PPosition FPosition2PPosition(const FPosition& position);

    /// The key of a slot: "SOURCE", "WORLD", "_TARGET_0", "_ABSOLUTE_TARGET_7", "_HOOK_3"; empty for a slot that
    /// has none.
    static std::string GetBindingName(int referenceType, int relativeId, int absoluteId, int pointId);
    /// "_TARGET_2", or "_TARGET_2@1" for repeat copy 0.
    static std::string GetBindingName(const std::string& prefix, int index, int repeatIndex);
    /// The animator trigger that the settings give for an animation's role; throws for a role that they do not list.
    static std::string GetAnimatorTrigger(int trigger);

    /// The slot or key that repeat copy `repeatIndex` uses in place of the authored one: targets move to the first
    /// free run from TARGET_10 on, hooks to HOOK_10 and on, keys gain "@" and the copy's number.
    static int GetRelativeBindingRepeatChecked(Engine::Ref<FSequence> sequence, int relativeBinding, int repeatRule,
                                               int repeatIndex);
    static int GetAbsoluteBindingRepeatChecked(Engine::Ref<FSequence> sequence, int absoluteBinding, int repeatRule,
                                               int repeatIndex);
    static std::string GetBindingRepeatChecked(Engine::Ref<FSequence> sequence, const std::string& bindingName,
                                               int repeatRule, int repeatIndex);

    /// The first timeline of a template, or none.
    using TemplateGetter = std::function<std::shared_ptr<PTimeline>(const std::string&)>;
    /// Timelines marked for it take the tracks of their template.
    static PSequence GetSequenceWithTemplateOverrideChecked(const PSequence& sequence, const TemplateGetter& getter);
    static PTimeline GetTimelineWithTemplateOverrideChecked(const PTimeline& timeline, const TemplateGetter& getter);
    /// Adds `repeatCount` re-bound copies of every repeating timeline.
    static void CheckAndGenerateSequenceRepeatTimeline(Engine::Ref<FSequence> sequence, const PSequence& message,
                                                       int repeatCount);
    static void GenerateRepeatTimeline(Engine::Ref<FSequence> sequence, const PTimeline& source, int repeatCount,
                                       int repeatIndex);
};

/// The slot enumerations and hit kinds of the stored model, for scripts.
void Describe(Engine::TypeBuilder<PRelativeBinding>& type);
void Describe(Engine::TypeBuilder<PAbsoluteBinding>& type);
void Describe(Engine::TypeBuilder<PHitType>& type);

}  // namespace Ravo
