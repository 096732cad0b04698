// Repeat copies of timelines and template timelines.

#include "engine/core/format.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/events/game_events.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"

namespace Ravo {

using namespace Engine;

// Targets move by the sequence's current offset and hooks by the copy's number: with offset 3,
// TARGET becomes TARGET_10 + 3, while copy 1 moves a hook by 10 * 1 + 109 = 119. Slots outside
// these ranges come back unchanged. Without a sequence the offset is 0 and nothing is recorded.
int FProtoHelper::GetRelativeBindingRepeatChecked(Ref<FSequence> sequence, int slot, int, int repeatIndex) {
    const int offset = sequence ? sequence->RelativeBindingRepeatOffset : 0;
    int result = slot;
    if (slot == TARGET)
        result = TARGET_10 + offset;
    else if (slot >= TARGET_1 && slot <= TARGET_9)
        result = slot + offset + 10;
    else if (slot >= HOOK && slot <= HOOK_9)
        result = slot + 10 * repeatIndex + 109;
    // Unchanged slots are recorded too; FirstFreeRun searches this set for the next copy's offset.
    if (sequence) sequence->RelativeBindingRepeated.insert(result);
    return result;
}

int FProtoHelper::GetAbsoluteBindingRepeatChecked(Ref<FSequence> sequence, int slot, int, int) {
    const int offset = sequence ? sequence->AbsoluteBindingRepeatOffset : 0;
    int result = slot;
    if (slot == TARGET_ABSOLUTE)
        result = TARGET_10_ABSOLUTE + offset;
    else if (slot >= TARGET_1_ABSOLUTE && slot <= TARGET_9_ABSOLUTE)
        result = slot + offset + 10;
    if (sequence) sequence->AbsoluteBindingRepeated.insert(result);
    return result;
}

std::string FProtoHelper::GetBindingRepeatChecked(Ref<FSequence>, const std::string& name, int, int repeatIndex) {
    return fmt::format("{}@{}", name, std::int64_t{repeatIndex} + 1);
}

PSequence FProtoHelper::GetSequenceWithTemplateOverrideChecked(const PSequence& sequence,
                                                               const TemplateGetter& getter) {
    // Optional fields are copied only when present, so an absent one stays absent instead of
    // turning into a stored default.
    PSequence result;
    result.set_file_name(sequence.file_name());
    if (sequence.has_version()) result.set_version(sequence.version());
    if (sequence.has_is_template()) result.set_is_template(sequence.is_template());
    if (sequence.has_length()) result.set_length(sequence.length());
    if (sequence.has_frame_rate()) result.set_frame_rate(sequence.frame_rate());
    if (sequence.has_default_speed()) result.set_default_speed(sequence.default_speed());
    if (sequence.has_loop()) result.set_loop(sequence.loop());
    for (const auto& timeline : sequence.timelines())
        *result.add_timelines() = GetTimelineWithTemplateOverrideChecked(timeline, getter);
    return result;
}

PTimeline FProtoHelper::GetTimelineWithTemplateOverrideChecked(const PTimeline& timeline,
                                                               const TemplateGetter& getter) {
    // A timeline that is not marked, has no getter to ask, or names a template that the getter
    // does not find comes back whole, with its own tracks.
    if (!timeline.override_by_template() || !getter) return timeline;
    const auto source = getter(timeline.template_name());
    if (!source) return timeline;
    // Name, colour, start, duration and repeat type stay the timeline's own; the tracks come from
    // the template alone and are not merged with the timeline's.
    PTimeline result;
    result.set_index(timeline.index());
    if (timeline.has_name()) result.set_name(timeline.name());
    result.set_template_name(timeline.template_name());
    result.set_override_by_template(timeline.override_by_template());
    if (timeline.has_colour()) *result.mutable_colour() = timeline.colour();
    if (timeline.has_start_offset()) result.set_start_offset(timeline.start_offset());
    if (timeline.has_total_duration()) result.set_total_duration(timeline.total_duration());
    if (timeline.has_repeat_type()) result.set_repeat_type(timeline.repeat_type());
    *result.mutable_tracks() = source->tracks();
    return result;
}

namespace {

/// The smallest i from 0 to 89 whose slot `first` + i is not taken; `current` when all are.
int FirstFreeRun(const std::set<int>& taken, int first, int current) {
    for (int i = 0; i < 90; ++i)
        if (!taken.contains(first + i)) return i;
    return current;
}

}  // namespace

void FProtoHelper::CheckAndGenerateSequenceRepeatTimeline(Ref<FSequence> sequence, const PSequence& message,
                                                          int repeatCount) {
    if (repeatCount < 1 || !sequence) return;
    sequence->Stop();
    // The sets start empty, so slots that an earlier call handed out are free again.
    sequence->RelativeBindingRepeated.clear();
    sequence->AbsoluteBindingRepeated.clear();
    sequence->RelativeBindingRepeatOffset = 0;
    sequence->AbsoluteBindingRepeatOffset = 0;
    for (int repeatIndex = 0; repeatIndex < repeatCount; ++repeatIndex) {
        // Both offsets are fixed before the copy's timelines are made, so two timelines bound to
        // TARGET still share one slot within the copy. If copy 0 recorded TARGET_10 but not
        // TARGET_10 + 1, copy 1 gets offset 1.
        sequence->RelativeBindingRepeatOffset =
            FirstFreeRun(sequence->RelativeBindingRepeated, TARGET_10, sequence->RelativeBindingRepeatOffset);
        sequence->AbsoluteBindingRepeatOffset =
            FirstFreeRun(sequence->AbsoluteBindingRepeated, TARGET_10_ABSOLUTE, sequence->AbsoluteBindingRepeatOffset);
        // Reads the message and not the sequence's own list, so the copies just added are not
        // copied in turn.
        for (const auto& timeline : message.timelines())
            if (timeline.repeat_type() != NO_REPEAT)
                GenerateRepeatTimeline(sequence, timeline, repeatCount, repeatIndex);
    }
}

void FProtoHelper::GenerateRepeatTimeline(Ref<FSequence> sequence, const PTimeline& source, int repeatCount,
                                          int repeatIndex) {
    const int rule = source.repeat_rule();
    auto timeline = FTimeline::Create(PColour2Color(source.colour()));
    sequence->Add(timeline);
    timeline->Decode(source);
    timeline->gameObject()->SetName("AUTO_GENERATE_BY_REPEAT");
    timeline->generateIndexByRepeat = repeatIndex;
    // 64 bits wide, so the products below do not overflow an int. With interval 10 and 3 copies,
    // REPEAT_FROM_OFFSET starts them at 10, 20 and 30, and REPEAT_TO_END at 3, 6 and 10:
    // multiplying before dividing puts the last copy exactly on the interval.
    const std::int64_t interval = source.repeat_interval();
    if (source.repeat_type() == REPEAT_FROM_OFFSET)
        timeline->startOffset = SaturatedFrame(interval * (repeatIndex + 1));
    if (source.repeat_type() == REPEAT_TO_END && repeatCount > 0)
        timeline->startOffset = SaturatedFrame(interval * (repeatIndex + 1) / repeatCount);
    // Both setters look the owner up, so the name, which is set last, decides it.
    timeline->SetRelativeBinding(
        GetRelativeBindingRepeatChecked(sequence, timeline->RelativeBinding(), rule, repeatIndex));
    timeline->SetBindingName(GetBindingRepeatChecked(sequence, timeline->BindingName(), rule, repeatIndex));
    for (const auto& track : timeline->Tracks()) {
        if (!track) continue;
        track->SetRelativeBinding(
            GetRelativeBindingRepeatChecked(sequence, track->RelativeBinding(), rule, repeatIndex));
        track->SetBindingName(GetBindingRepeatChecked(sequence, track->BindingName(), rule, repeatIndex));
        // Comes after both bindings are replaced, so that it works from the copy's and not the
        // authored ones.
        track->RefreshBinding();
        for (const auto& event : track->Events()) {
            if (!event) continue;
            event->ReplaceRelativeBinding(rule, repeatIndex);
            event->ReplaceAbsoluteBinding(rule, repeatIndex);
            event->ReplaceBinding(rule, repeatIndex);
            // Counts from 1, in step with the "@1" that copy 0 adds to its names.
            if (const auto hit = event.As<FHitEvent>()) hit->RepeatIndex = repeatIndex + 1;
        }
    }
    // An initialised sequence does not run Init over its timelines again, so the copy is
    // initialised here, once its bindings are final.
    if (sequence->IsInit()) timeline->Init();
}

}  // namespace Ravo
