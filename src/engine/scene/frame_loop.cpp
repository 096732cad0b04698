/*
 * Runs one frame as a fixed sequence of stages, callback passes and routine phases, and winds the
 * engine down at the end. After each part the lifetime bookkeeping settles, while actual freeing
 * waits for the end of the frame. Other threads reach the loop only through the posted actions,
 * which a lock guards.
 */
#include "engine/scene/frame_loop.h"

#include <mutex>

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/scene/callback_lists.h"

namespace Engine {
namespace {

struct Loop {
    std::array<Event<>, static_cast<size_t>(Stage::Shutdown) + 1> stages;

    std::mutex postedLock;
    std::vector<std::function<void()>> posted;

    // Takes the whole list so that the actions run without the lock. One that posts again would
    // otherwise block on it; its new action waits for the next frame.
    std::vector<std::function<void()>> TakePosted() {
        const std::scoped_lock lock(postedLock);
        return std::exchange(posted, {});
    }
};

// No callback is running between two parts of a frame, which is when the destroyed become safe to free.

void Run(Stage stage) {
    RaiseGuarded(FrameLoop::At(stage));
    Lifetime::Settle();
}

void Run(Callback callback) {
    CallbackLists::Run(callback);
    Lifetime::Settle();
}

void Run(Coroutine::Phase phase) {
    Coroutine::ResumeDue(phase);
    Lifetime::Settle();
}

void FreeTheDestroyed() {
    Lifetime::Settle();
    Lifetime::FreeSettled();
}

}  // namespace

void FrameLoop::Step() {
    Time::BeginFrame();
    Log::DeliverPending();
    for (const auto& action : Immortal<Loop>().TakePosted()) Guarded(action);
    Run(Stage::Input);

    // Ahead of the fixed steps and updates, so that `Start` comes before a behaviour's first pass.
    CallbackLists::StartNewcomers();
    while (Time::NextFixedStep()) {
        Run(Callback::FixedUpdate);
        Run(Coroutine::Phase::FixedUpdate);
    }

    Run(Callback::Update);
    Run(Coroutine::Phase::Update);
    Run(Stage::Tweens);
    Run(Stage::Animation);
    Run(Callback::LateUpdate);

    Run(Stage::Layout);
    if (Application::isEditor) Run(Callback::OnDrawGizmos);
    Run(Stage::Draw);
    Run(Callback::OnGUI);
    Run(Stage::Overlay);
    Run(Coroutine::Phase::EndOfFrame);
    Run(Stage::Present);

    // Destruction and scene changes come before the freeing, so that what they bury can go in this
    // same frame.
    Lifetime::DestroyDue();
    SceneManager::ApplyChanges();
    FreeTheDestroyed();
    PlayerPrefs::Save();
}

void FrameLoop::Shutdown() {
    for (const Ref<Component> component : FindObjectsOfType(TypeOf<Behaviour>())) {
        // An earlier `OnApplicationQuit` may have destroyed this one, so the reference is checked
        // again.
        if (const Ref<Behaviour> behaviour = component.As<Behaviour>())
            Guarded([&] { behaviour->OnApplicationQuit(); });
    }
    SceneManager::DestroyEverything();
    FreeTheDestroyed();
    Run(Stage::Shutdown);
    // Actions still waiting are dropped without running, which also releases what they captured.
    Immortal<Loop>().TakePosted();
    // Freeing one template can let go of the next.
    while (Lifetime::HasBuried()) FreeTheDestroyed();
    PlayerPrefs::Save();
}

Event<>& FrameLoop::At(Stage stage) {
    return Immortal<Loop>().stages[static_cast<size_t>(stage)];
}

void FrameLoop::Post(std::function<void()> action) {
    auto& loop = Immortal<Loop>();
    const std::scoped_lock lock(loop.postedLock);
    loop.posted.push_back(std::move(action));
}

void FrameLoop::PostMessage(std::string objectName, std::string method, std::string argument) {
    // Captures copies, since the action runs after the caller's strings may be gone. The borrowed
    // argument points into the closure, which outlives the call.
    Post([=] {
        const Ref<GameObject> receiver = GameObject::Find(objectName);
        if (!receiver || !receiver->SendMessage(method, Value::Borrowed(argument))) {
            Log::Error("The message {0} to {1} has no receiver", method, objectName);
        }
    });
}

}  // namespace Engine
