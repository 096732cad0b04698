/*
 * Times the rebuild of one changing label beside 10 widgets and again beside 1,000, so a cost that
 * grows with the widget count shows as a ratio over 1.5. The label is then disabled and one frame
 * of unchanged images is held to zero allocations and rebuilds, and their drawing to two draw
 * calls.
 */
#include "engine/render/graphics.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rebuild_queue.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_world.h"
#include "support/measure.h"

using namespace Engine;
using namespace Engine::UI;

int main() {
    UiWorld world;
    const auto atlas = std::make_shared<Texture>(256, 256);
    const auto addImages = [&](int count) {
        for (int index = 0; index < count; ++index) {
            // Stays below 240, so the 16-wide sprite ends inside the 256-wide atlas: 239 + 16 =
            // 255.
            const auto offset = static_cast<float>(index % 240);
            world.Widget<Image>({offset, offset, 16, 16})->SetSprite(Sprite::Create(atlas, {offset, 0, 16, 16}));
        }
        world.Step(2);
    };

    const auto label = world.Widget<Text>({0, 0, 200, 30});
    int gold = 0;
    const auto changeLabel = [&] {
        // The number differs at each call and keeps four digits: 0001, then 0002, and 0000 after
        // 9999.
        label->SetText(Format("Gold: {0:D4}", ++gold % 10'000));
        RebuildQueue::Flush();
    };
    addImages(10);
    const double besideFew = SecondsPerCall(changeLabel);
    addImages(990);
    ReportRatio("rebuilding one label beside 1,000 widgets", SecondsPerCall(changeLabel), "beside 10", besideFew, 1.5);

    label->SetEnabled(false);
    world.Step();
    // Running totals, so the frame's own rebuilds are the later sum less this one.
    const int rebuilt = RebuildQueue::layoutsRebuilt + RebuildQueue::meshesRebuilt;
    const size_t allocations = CountAllocations([&] { world.Step(); });
    ReportLimit("frame of 1,000 unchanged widgets", static_cast<double>(allocations), 0, "allocations");
    ReportLimit("frame of 1,000 unchanged widgets",
                RebuildQueue::layoutsRebuilt + RebuildQueue::meshesRebuilt - rebuilt, 0, "rebuilds");
    ReportLimit("1,000 images of one atlas", Graphics::drawCalls(), 2, "draw calls");
}
