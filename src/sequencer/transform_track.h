#pragma once

#include <memory>
#include <vector>

#include "engine/core/maths.h"
#include "sequencer/track.h"

namespace Ravo {

/// Where an actor stood, under whom, and at what size: what a transform track puts back.
struct TransformSnapshot {
    TransformSnapshot(Engine::Ref<Engine::Transform> transform, bool recursive);

    Engine::Ref<Engine::Transform> Transform;
    Engine::Ref<Engine::Transform> Parent;
    Engine::Vector3 LocalPosition{0};
    Engine::Quaternion LocalRotation{1, 0, 0, 0};
    Engine::Vector3 LocalScale{1};
    std::vector<TransformSnapshot> ChildrenSnapshots;

    void TakeChildSnapshots();
    void Restore(bool restoreOwner, bool restoreChildren);
    /// A later `Restore` leaves the actor alone.
    void Dispose();
};

/// Moves, turns or scales its actor, and puts it back where it stood before the sequence touched it when stopped.
class FTransformTrack : public FTrack {
public:
    using DescribedBase = FTransformTrack;
    static void Describe(Engine::TypeBuilder<FTransformTrack>& type);

    /// The one snapshot of `transform` for `sequence`, taken on first request.
    static std::shared_ptr<TransformSnapshot> GetSnapshot(Engine::Ref<FSequence> sequence,
                                                          Engine::Ref<Engine::Transform> transform);

    const std::shared_ptr<TransformSnapshot>& Snapshot() const { return mSnapshot; }
    void Stop() override;
    void ClearCache() override { ClearSnapshot(); }
    /// Disposes the snapshot and takes it out of the sequence's table.
    void ClearSnapshot();

protected:
    /// Takes the snapshot once, before the first step changes the actor.
    void OnUpdateEvent(float time) final;

    std::shared_ptr<TransformSnapshot> mSnapshot;
};

}  // namespace Ravo
