#pragma once

#include "foundation/vesk_behaviour.h"

namespace Zentho::Utilities {

class UseVesk final : public VeskBehaviour {};
class UseCoroutine final : public Engine::Behaviour {};

/// Loads a frame with endless routines of either scheduler, so that a profiler can compare the two.
class CompareWithEngineCoroutine final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<CompareWithEngineCoroutine>& type);

    bool useVesk = false;
    int count = 0;

    void StartTest();

private:
    void Awake() override;

    Engine::Ref<UseVesk> mUseVesk;
    Engine::Ref<UseCoroutine> mUseCoroutine;
};

}  // namespace Zentho::Utilities
