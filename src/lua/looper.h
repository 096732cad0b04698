#pragma once

#include <array>
#include <memory>

#include "engine/scene/behaviour.h"
#include "lua/state.h"

namespace Scripting {

/// Raises the scripts' frame events "UpdateBeat", "LateUpdateBeat" and "FixedUpdateBeat", and does the state's
/// housekeeping between them. If one of the three is missing when it starts, it says so and removes itself.
class Looper final : public Engine::Behaviour {
public:
    std::weak_ptr<State> state;

    /// Lets go of the events and raises no more.
    void Release() { mBeats = {}; }

private:
    enum Beat { UpdateBeat, LateUpdateBeat, FixedUpdateBeat };

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    template <class... Times>
    void Raise(Beat beat, Times... times);

    std::array<std::shared_ptr<Table>, 3> mBeats;
};

}  // namespace Scripting
