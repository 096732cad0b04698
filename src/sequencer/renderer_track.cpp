/*
 * Gives the renderer tracks of an actor one property block to write shader overrides into. On init
 * a track looks up its renderer and, unless that is a sprite renderer, the actor's shared record.
 * Each step then clears the record if this frame has not yet done so, lets the events write, and
 * applies the block to the renderer. The records live in one table for the whole program.
 */
#include "sequencer/renderer_track.h"

#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/text.h"

namespace Ravo {

using namespace Engine;

namespace {

/// Keyed by actor; the entry of no actor has the null key.
std::unordered_map<Ref<GameObject>, std::shared_ptr<MaterialPropertyBlockInfo>>& Records() {
    static std::unordered_map<Ref<GameObject>, std::shared_ptr<MaterialPropertyBlockInfo>> records;
    return records;
}

}  // namespace

void FCommentTrack::Describe(TypeBuilder<FCommentTrack>& type) {
    type.Field("Label", &FCommentTrack::Label, Stored);
}

void FRendererTrack::Describe(TypeBuilder<FRendererTrack>& type) {
    type.Property("Renderer", &FRendererTrack::Renderer);
}

std::shared_ptr<MaterialPropertyBlockInfo> FRendererTrack::GetMaterialPropertyBlockInfo(Ref<GameObject> actor) {
    auto& records = Records();
    // An actor that is gone takes its record with it.
    std::erase_if(records, [](const auto& entry) { return entry.first.id() != 0 && !entry.first; });
    auto& record = records[actor];
    if (!record) record = std::make_shared<MaterialPropertyBlockInfo>();
    return record;
}

size_t FRendererTrack::RecordCount() {
    return Records().size();
}

Ref<Engine::Renderer> FRendererTrack::Renderer() {
    // Looked up again on each call for as long as none is found.
    if (!mRenderer)
        if (const auto owner = Owner()) mRenderer = owner->GetComponent<Engine::Renderer>();
    return mRenderer;
}

void FRendererTrack::OnInit() {
    mRenderer = nullptr;
    mInfo = nullptr;
    const auto renderer = Renderer();
    if (!renderer) return;
    renderer->sortingOrder = sortingOrderBase + sortingOrder;
    // A sprite renderer gets its sorting order but no record, so mInfo stays null and the steps
    // below pass over the block.
    if (renderer.As<SpriteRenderer>()) return;
    const auto owner = Owner();
    mInfo = GetMaterialPropertyBlockInfo(owner ? owner->gameObject() : nullptr);
}

void FRendererTrack::Apply() {
    if (mInfo)
        if (const auto renderer = Renderer()) renderer->SetPropertyBlock(mInfo->block);
}

void FRendererTrack::StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time) {
    // The frame number keeps tracks of one actor from wiping each other's values: at frame 12 the
    // first finds 11 and clears, the second finds 12 and adds to the same block.
    if (mInfo && mInfo->frameGotCleared != frame) mInfo->Clear(frame);
    FTrack::StepEvents(sequence, timeline, frame, time);
    Apply();
}

void FRendererTrack::UpdateEventsEditor(int frame, float time) {
    if (mInfo && mInfo->frameGotCleared != frame) mInfo->Clear(frame);
    FTrack::UpdateEventsEditor(frame, time);
    Apply();
}

void FRendererTrack::Stop() {
    FTrack::Stop();
    if (!mInfo) return;
    mInfo->block.Clear();
    Apply();
}

}  // namespace Ravo
