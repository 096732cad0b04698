#include "foundation/main_thread_manager.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/immortal.h"

namespace Zentho::Base {
namespace {

using Actions = std::vector<std::function<void()>>;

struct ActionQueue {
    ActionQueue() { pending.reserve(1000); }

    /// Guards `pending`, and writes to `hasPending`.
    std::mutex lock;
    Actions pending;
    std::atomic<bool> hasPending = false;
    /// The last batch's empty storage, which the next one swaps in.
    Actions spare;
};

}  // namespace

void MainThreadManager::QueueOnMainThread(std::function<void()> action) {
    auto& queue = Engine::Immortal<ActionQueue>();
    Engine::Guarded([&] {
        const std::scoped_lock lock(queue.lock);
        queue.pending.push_back(std::move(action));
        queue.hasPending = true;
    });
}

void MainThreadManager::Update() {
    auto& queue = Engine::Immortal<ActionQueue>();
    if (!queue.hasPending) return;

    Actions batch = std::exchange(queue.spare, {});
    {
        const std::scoped_lock lock(queue.lock);
        batch.swap(queue.pending);
        queue.hasPending = false;
    }
    Engine::Guarded([&] {
        for (const auto& action : batch) action();
    });
    batch.clear();
    queue.spare = std::move(batch);
}

}  // namespace Zentho::Base
