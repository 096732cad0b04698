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

/// Conversions between stored messages and engine values, and the binding keys of slots.
struct FProtoHelper {
    static void Describe(Engine::TypeBuilder<FProtoHelper>& type);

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
