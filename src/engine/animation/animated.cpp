/*
 * Moves the enabled Animated behaviours on from one list, which joins the frame loop when it is
 * made. OnEnable adds to the list, and Step drops whatever has been disabled or destroyed since.
 */
#include "engine/animation/animated.h"

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"

namespace Engine {

struct Animated::List {
    List() { FrameLoop::At(Stage::Animation).Add(this, &List::Step); }

    void Step() {
        // Clears the mark of a member that it drops, so that enabling it later lists it again.
        std::erase_if(members, [](Ref<Animated> member) {
            return !member || !(member->mIsListed = member->isActiveAndEnabled());
        });
        if (!Application::isPlaying) return;
        // Animate may enable others and so grow the vector: hence the index, the copied Ref and
        // the count taken beforehand, which leaves newcomers for the next frame.
        for (size_t index = 0, count = members.size(); index < count; ++index) {
            const Ref<Animated> member = members[index];
            if (member && member->isActiveAndEnabled()) Guarded([&] { member->Animate(Time::deltaTime()); });
        }
    }

    std::vector<Ref<Animated>> members;
};

void Animated::OnEnable() {
    if (!std::exchange(mIsListed, true)) Immortal<List>().members.emplace_back(this);
}

}  // namespace Engine
