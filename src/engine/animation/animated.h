#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

/// A behaviour that time moves on at the animation stage of each frame, while it is enabled and the game is played.
class Animated : public Behaviour {
protected:
    /// `seconds` is scaled time.
    virtual void Animate(float seconds) = 0;

    /// An override calls this too.
    void OnEnable() override;

private:
    struct List;

    bool mIsListed = false;
};

}  // namespace Engine
