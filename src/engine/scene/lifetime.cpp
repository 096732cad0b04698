/*
 * Destruction in two stages. `Destroy` only notes an object with its due time, and `DestroyDue`
 * later destroys what has come due. The storage of destroyed objects waits in `buried` until
 * `Settle` marks it as free to go and `FreeSettled` releases it.
 */
#include "engine/scene/lifetime.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/scene/behaviour.h"

namespace Engine {
namespace {

struct Graveyard {
    /// By the time at which each is due; equal times keep their order.
    std::multimap<double, Ref<Object>> condemned;
    std::deque<std::shared_ptr<Object>> buried;
    /// How many at the front of `buried` may be freed.
    size_t settled = 0;
};

}  // namespace

void Destroy(Ref<Object> object, float delay) {
    // Without a delay the key is 0, ahead of anything timed. A delay of 3 at time 12 gives 15.
    if (object) Immortal<Graveyard>().condemned.emplace(delay > 0 ? Time::timeAsDouble() + delay : 0, object);
}

bool IsDestroyPending(Ref<Object> object) {
    if (!object) return false;
    const auto& condemned = Immortal<Graveyard>().condemned;
    return std::ranges::any_of(condemned, [&](const auto& entry) { return entry.second == object; });
}

void DontDestroyOnLoad(Ref<Object> object) {
    const Ref<Component> component = object.As<Component>();
    if (const Ref<GameObject> member = component ? component->gameObject() : object.As<GameObject>()) {
        SceneManager::MoveGameObjectToScene(member->transform()->root()->gameObject(),
                                            SceneManager::GetPersistentScene());
    }
}

void CollectGarbage() {
    Lifetime::FreeSettled();
}

void Lifetime::Bury(std::shared_ptr<Object> object) {
    Immortal<Graveyard>().buried.push_back(std::move(object));
}

void Lifetime::Settle() {
    auto& graveyard = Immortal<Graveyard>();
    // A count is enough, as `Bury` appends at the back: whatever is buried later lies beyond it.
    graveyard.settled = graveyard.buried.size();
}

void Lifetime::FreeSettled() {
    auto& graveyard = Immortal<Graveyard>();
    while (graveyard.settled > 0) {
        // The entry is taken out and counted off before `OnReclaim` runs, so that a nested call
        // finds the queue consistent.
        const std::shared_ptr<Object> object = std::move(graveyard.buried.front());
        graveyard.buried.pop_front();
        --graveyard.settled;
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.get())) Guarded([&] { behaviour->OnReclaim(); });
    }
}

bool Lifetime::HasBuried() {
    return !Immortal<Graveyard>().buried.empty();
}

void Lifetime::DestroyDue() {
    auto& condemned = Immortal<Graveyard>().condemned;
    while (!condemned.empty() && condemned.begin()->first <= Time::timeAsDouble() + kTimeTolerance) {
        // Removed before its callbacks run, and the loop looks at the front anew each time, so
        // what they condemn without delay still goes in this pass.
        const Ref<Object> object = condemned.extract(condemned.begin()).mapped();
        Guarded([&] { DestroyImmediate(object); });
    }
}

}  // namespace Engine
