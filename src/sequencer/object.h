#pragma once

#include <exception>

#include "engine/core/object_pool.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Ravo {

class FSequence;

/// The base of sequences, timelines, tracks and events: a component that knows its place in its parent's list.
/// Aligned to a cache line, so that what a step reads of each (the virtual table and the fields that each class puts
/// first, after the engine's) falls on the same few lines of every object rather than straddling one more.
class alignas(64) FObject : public Engine::Behaviour {
public:
    using DescribedBase = FObject;
    static void Describe(Engine::TypeBuilder<FObject>& type);

    /// The place in the parent's list; -1 while detached.
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }

    virtual Engine::Ref<FSequence> Sequence() const = 0;
    /// The actor it acts on.
    virtual Engine::Ref<Engine::Transform> Owner() = 0;
    virtual bool IsInstant() const { return false; }
    virtual bool Enabled() const { return enabled(); }
    virtual void Init() {}
    virtual void Stop() {}

    /// Where the engine makes every sequencer object: in its pool, beside the other objects of the same sequence.
    template <class T>
    static std::shared_ptr<T> MakeShared() {
        return Engine::MakePooled<T>();
    }

protected:
    FObject() = default;

    int mId = -1;
};

/// Builds a new part of a sequence with `build`. A build that throws takes the part's object, and all that hangs under
/// it, away at once, so that nothing of it stays in the scene; the failure goes on to the caller.
template <class Build>
void BuildOrDiscard(const Engine::Ref<Engine::GameObject>& part, Build&& build) {
    try {
        build();
    } catch (const std::exception&) {
        Engine::DestroyImmediate(part);
        throw;
    }
}

}  // namespace Ravo
