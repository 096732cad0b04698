#pragma once

#include "engine/scene/behaviour.h"

/// The component of the transition scene. It frees memory while nothing is on screen, then says that the old level is
/// gone; if the scene is left before that, it says nothing.
class EmptyLevel final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<EmptyLevel>& type);

    /// Whether to collect the scripts' garbage, to dispose of all idle loaders rather than the overdue ones, and to
    /// unload the assets that nobody holds. Without the last, the event comes within the component's start.
    static inline bool gcLua = true;
    static inline bool gcLoader = true;
    static inline bool gcAsset = true;

    static inline Engine::Event<> OnLevelUnload;

private:
    void Start() override;
};
