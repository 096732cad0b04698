#pragma once

#include "engine/core/event.h"

namespace Engine {

/// Work that ends in some later frame. A routine waits for one by yielding its `std::shared_ptr`. Main thread only.
class AsyncOperation {
public:
    static void Describe(TypeBuilder<AsyncOperation>& type);

    virtual ~AsyncOperation() = default;

    /// Raised once, when the work is done.
    Event<> completed;

    bool isDone() const { return mDone; }
    /// From 0 to 1.
    virtual float progress() const { return mDone ? 1 : 0; }

    /// For whoever does the work. Only the first call counts; a listener's failure is logged.
    void Complete();

private:
    bool mDone = false;
};

}  // namespace Engine
