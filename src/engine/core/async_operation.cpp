/*
 * Marks the work done before raising the listeners, so a nested call returns at once.
 */
#include "engine/core/async_operation.h"

#include <utility>

#include "engine/core/guard.h"

namespace Engine {

void AsyncOperation::Complete() {
    if (std::exchange(mDone, true)) return;
    RaiseGuarded(std::exchange(completed, {}));
}

}  // namespace Engine
