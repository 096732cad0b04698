#pragma once

#include <memory>
#include <vector>

#include "foundation/singleton.h"

namespace Zentho::Utilities {

class VeskBehaviour;

/// Steps the routines of every `VeskBehaviour`, in the three phases of a frame.
class VeskEngine final : public SingletonBehaviour<VeskEngine> {
public:
    enum class Process { None = -1, Update, FixedUpdate, EndOfFrames, Count };

    VeskEngine() { mBehaviours.reserve(1024); }

    /// Those that have routines, in the order they joined.
    const std::vector<std::shared_ptr<VeskBehaviour>>& behaviours() const { return mBehaviours; }
    /// Does nothing for one that is listed already.
    void AddBehaviour(VeskBehaviour& behaviour);

private:
    void SingletonStart() override { StartCoroutine(EndOfFrames()); }
    void Update() override { Loop(Process::Update); }
    void FixedUpdate() override { Loop(Process::FixedUpdate); }
    Engine::Routine EndOfFrames();

    void Loop(Process phase);

    /// Shared, so that the routines of a destroyed behaviour can still be interrupted.
    std::vector<std::shared_ptr<VeskBehaviour>> mBehaviours;
};

}  // namespace Zentho::Utilities
