/*
 * Forwards the engine's frame callbacks to three script tables that `Start` fetches by name. An
 * expired state or a released beat makes the calls do nothing.
 */
#include "lua/looper.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace Engine;

namespace Scripting {

void Looper::Start() {
    // Must keep the order of `Beat`, whose values index `mBeats`.
    constexpr std::string_view kNames[] = {"UpdateBeat", "LateUpdateBeat", "FixedUpdateBeat"};
    const auto lua = state.lock();
    for (size_t beat = 0; lua && beat < mBeats.size(); ++beat) {
        if ((mBeats[beat] = lua->GetTable(kNames[beat]))) continue;
        Log::Error("Lua table {0} not exists", kNames[beat]);
        Release();
        Destroy(this);
        return;
    }
}

template <class... Times>
void Looper::Raise(Beat beat, Times... times) {
    // The copied pointer keeps the table alive should a handler call `Release`.
    if (const auto event = mBeats[beat]) {
        event->CallMethod("Raise", std::array<Value, sizeof...(Times)>{ToValue(times)...});
    }
}

void Looper::Update() {
    Raise(UpdateBeat, Time::deltaTime(), Time::unscaledDeltaTime());
    // Locked only after the event, since a handler may have ended the state.
    if (const auto lua = state.lock()) lua->ReleaseDropped();
}

void Looper::LateUpdate() {
    Raise(LateUpdateBeat);
    if (const auto lua = state.lock()) lua->StepCollect();
}

void Looper::FixedUpdate() {
    Raise(FixedUpdateBeat, Time::fixedDeltaTime());
}

}  // namespace Scripting
