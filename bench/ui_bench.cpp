/*
 * Checks that a frame of a scrolling list costs about the same for a million items as for a
 * hundred, and that scrolling on makes no new scene objects. Both lists live in one world and are
 * warmed up together; then one is switched off while the other is timed.
 */
#include "support/measure.h"
#include "ui/list_world.h"

using namespace Engine;

namespace {

/// Frames of a list that scrolls to and fro over the same items, whatever its length.
struct Scrolling {
    Ref<Zentho::UI::RecyclingList> list;
    float direction = 1;

    void Frame(ListWorld& world) {
        // Turning back at 60 and 10 keeps the list of 100 away from its ends, so both lists do the
        // same work.
        if (list->itemTypeStart > 60) direction = -1;
        if (list->itemTypeStart < 10) direction = 1;
        // Set anew each frame, so the speed does not depend on what the list made of it in the
        // frame before.
        list->velocity = {0, 2500 * direction};
        world.Step();
    }
};

}  // namespace

int main() {
    ListWorld world;
    Scrolling few{world.MakeList(100)}, many{world.MakeList(1'000'000)};
    many.list->transform()->SetLocalPosition({300, 0, 0});
    for (int warm = 0; warm < 200; ++warm) few.Frame(world), many.Frame(world);

    many.list->gameObject()->SetActive(false);
    const double besideFew = SecondsPerCall([&] { few.Frame(world); });
    many.list->gameObject()->SetActive(true);
    few.list->gameObject()->SetActive(false);
    ReportRatio("scrolling frame of a list of 1,000,000 items", SecondsPerCall([&] { many.Frame(world); }),
                "of 100 items", besideFew, 1.2);

    const int made = world.adapter->made;
    // The short list is still switched off, so it is the long one that scrolls here.
    for (int frame = 0; frame < 500; ++frame) many.Frame(world);
    ReportLimit("500 scrolling frames with a warm pool", world.adapter->made - made, 0, "scene objects made");
}
