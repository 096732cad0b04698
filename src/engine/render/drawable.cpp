/*
 * Keeps the list of shown drawables, each of which remembers its slot, so that leaving needs no
 * search. Leaving disturbs the list's order, so a number that grows with each showing records who
 * came first.
 */
#include "engine/render/drawable.h"

#include "engine/core/immortal.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

struct Roster {
    std::vector<Drawable*> shown;
    std::uint64_t showings = 0;
};

}  // namespace

std::span<Drawable* const> Drawable::Shown() {
    return Immortal<Roster>().shown;
}

void Drawable::SetShown(bool shown) {
    if (shown == (mShownAt != 0)) return;
    Roster& roster = Immortal<Roster>();
    if (shown) {
        Graphics::JoinFrameLoop();
        mShownAt = ++roster.showings;
        mSlot = roster.shown.size();
        roster.shown.push_back(this);
    } else {
        mShownAt = 0;
        // The last one fills the gap and learns its new slot.
        roster.shown[mSlot] = roster.shown.back();
        roster.shown[mSlot]->mSlot = mSlot;
        roster.shown.pop_back();
    }
}

}  // namespace Engine
