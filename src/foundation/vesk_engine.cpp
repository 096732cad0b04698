/*
 * Keeps a shared list of behaviours and steps each one per frame phase, dropping a behaviour once
 * its Loop answers false.
 */
#include "foundation/vesk_engine.h"

#include "foundation/vesk_behaviour.h"

namespace Zentho::Utilities {

void VeskEngine::AddBehaviour(VeskBehaviour& behaviour) {
    if (std::exchange(behaviour.mAddToEngine, true)) return;
    mBehaviours.emplace_back(behaviour.shared_from_this(), &behaviour);
}

Engine::Routine VeskEngine::EndOfFrames() {
    for (;;) {
        co_yield Engine::WaitEndOfFrame();
        Loop(Process::EndOfFrames);
    }
}

void VeskEngine::Loop(Process phase) {
    // The size is read anew each round, because a step may add behaviours and lengthen the list.
    for (size_t index = 0; index < mBehaviours.size();) {
        const std::shared_ptr<VeskBehaviour> behaviour = mBehaviours[index];
        if (behaviour->Loop(phase)) {
            ++index;
        } else {
            mBehaviours.erase(mBehaviours.begin() + static_cast<std::ptrdiff_t>(index));
            behaviour->Clear();
        }
    }
}

}  // namespace Zentho::Utilities
