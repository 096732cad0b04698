#include "foundation/coroutine_manager.h"

namespace Zentho::Base {

void CoroutineManager::StartCoroutine(Engine::Routine routine) {
    if (routine.Step()) mTasks.push_back(std::make_shared<CoroutineTask>(CoroutineTask{std::move(routine)}));
}

void CoroutineManager::Update() {
    for (size_t index = 0, end = mTasks.size(); index < std::min(end, mTasks.size()); ++index) {
        const std::shared_ptr<CoroutineTask> task = mTasks[index];
        task->done = !task->routine.Step();
    }
    std::erase_if(mTasks, [](const auto& task) { return task->done; });
}

}  // namespace Zentho::Base
