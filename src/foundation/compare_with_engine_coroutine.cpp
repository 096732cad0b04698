#include "foundation/compare_with_engine_coroutine.h"

namespace Zentho::Utilities {
namespace {

Engine::Routine Idle() {
    co_yield VeskWaitForFixedUpdate::New();
    co_yield Engine::NextFrame;
    co_yield VeskWaitForEndOfFrame::New();
    for (;;) co_yield Engine::NextFrame;
}

}  // namespace

void CompareWithEngineCoroutine::Describe(Engine::TypeBuilder<CompareWithEngineCoroutine>& type) {
    type.Field("useVesk", &CompareWithEngineCoroutine::useVesk, Stored)
        .Field("count", &CompareWithEngineCoroutine::count, Stored);
}

void CompareWithEngineCoroutine::Awake() {
    mUseVesk = gameObject()->AddComponent<UseVesk>();
    mUseCoroutine = gameObject()->AddComponent<UseCoroutine>();
}

void CompareWithEngineCoroutine::StartTest() {
    for (int started = 0; started < count; ++started) {
        if (useVesk) {
            mUseVesk->StartCoroutine(Idle());
        } else {
            mUseCoroutine->StartCoroutine(Idle());
        }
    }
}

}  // namespace Zentho::Utilities
