/*
 * Drives a coroutine one yield at a time: `Step` resumes the frame, whose promise records what was
 * yielded or thrown for the caller to pick up.
 */
#include "engine/core/routine.h"

namespace Engine {
namespace {

auto FrameOf(Routine::promise_type& promise) {
    return std::coroutine_handle<Routine::promise_type>::from_promise(promise);
}

}  // namespace

Routine Routine::promise_type::get_return_object(std::source_location where) {
    function = where.function_name();
    Routine routine;
    // The promise lies inside the coroutine's frame, so the deleter destroys the frame instead of
    // deleting the promise.
    routine.mPromise.reset(this, [](promise_type* promise) { FrameOf(*promise).destroy(); });
    return routine;
}

bool Routine::Step() {
    // This copy keeps the frame alive if the routine drops its owner while running.
    const std::shared_ptr<promise_type> promise = mPromise;
    if (!promise || promise->stepping || FrameOf(*promise).done()) return false;

    promise->current.Set(NextFrame);
    promise->stepping = true;
    FrameOf(*promise).resume();
    promise->stepping = false;

    if (promise->failure) std::rethrow_exception(std::exchange(promise->failure, nullptr));
    return !FrameOf(*promise).done();
}

std::string_view Routine::name() const {
    return mPromise ? mPromise->function : "";
}

Yielded& Routine::Current() {
    static Yielded nothing;
    return mPromise ? mPromise->current : nothing;
}

}  // namespace Engine
