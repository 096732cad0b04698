/*
 * Remembers where an actor stood before a sequence moved it and puts it back on stop. The
 * snapshots live in a table on the sequence, keyed by actor, so tracks on the same actor share
 * one. A track takes or joins the snapshot in its update hook, and Stop restores it before
 * removing it from the table.
 */
#include "sequencer/transform_track.h"

#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

TransformSnapshot::TransformSnapshot(Ref<Engine::Transform> transform, bool recursive)
    : Transform(transform),
      Parent(transform->parent()),
      LocalPosition(transform->localPosition()),
      LocalRotation(transform->localRotation()),
      LocalScale(transform->localScale()) {
    if (recursive) TakeChildSnapshots();
}

void TransformSnapshot::TakeChildSnapshots() {
    if (!ChildrenSnapshots.empty() || !Transform) return;
    // Covers direct children only, since each child is taken without its own.
    for (const auto& child : Transform->GetChildren()) ChildrenSnapshots.emplace_back(child, false);
}

void TransformSnapshot::Restore(bool restoreOwner, bool restoreChildren) {
    if (restoreOwner && Transform) {
        // The parent goes first, because the saved local values describe the old pose only under
        // the old parent.
        if (Transform->parent() != Parent) Transform->SetParent(Parent, true);
        Transform->SetLocalPosition(LocalPosition);
        Transform->SetLocalRotation(LocalRotation);
        Transform->SetLocalScale(LocalScale);
    }
    if (restoreChildren)
        for (auto& child : ChildrenSnapshots) child.Restore(true, true);
}

void TransformSnapshot::Dispose() {
    Transform = nullptr;
    Parent = nullptr;
}

void FTransformTrack::Describe(TypeBuilder<FTransformTrack>& type) {
    type.Base<FTrack>();
}

std::shared_ptr<TransformSnapshot> FTransformTrack::GetSnapshot(Ref<FSequence> sequence, Ref<Transform> transform) {
    if (!transform || !sequence) return nullptr;
    auto& table = sequence->Snapshots();
    // An actor that is gone takes its entry with it.
    std::erase_if(table, [](const auto& entry) { return !entry.first; });
    // For a new actor the lookup inserts an empty pointer, which the next line fills.
    auto& snapshot = table[transform];
    if (!snapshot) snapshot = std::make_shared<TransformSnapshot>(transform, false);
    return snapshot;
}

void FTransformTrack::OnUpdateEvent(float) {
    if (!mSnapshot) mSnapshot = GetSnapshot(Sequence(), Owner());
    // Without a sequence or an owner there is no snapshot yet, so the hook stays wanted and the
    // next update tries again.
    WantUpdateHook(!mSnapshot);
}

void FTransformTrack::Stop() {
    FTrack::Stop();
    if (!mSnapshot) return;
    mSnapshot->Restore(restoreOwnerOnStop, restoreOwnerChildrenOnStop);
    // Not the virtual clear: a baked animation outlives the stops that scrubbing backwards makes.
    ClearSnapshot();
}

void FTransformTrack::ClearSnapshot() {
    if (!mSnapshot) return;
    const auto sequence = Sequence();
    const auto owner = Owner();
    if (!sequence || !owner) return;
    auto& table = sequence->Snapshots();
    const auto found = table.find(owner);
    if (found == table.end()) return;
    // Other tracks may still hold this snapshot; disposing it makes their restore skip the owner.
    found->second->Dispose();
    table.erase(found);
    mSnapshot = nullptr;
    WantUpdateHook(true);
}

}  // namespace Ravo
