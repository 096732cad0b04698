/*
 * Draws 1,000 sprites that share one texture and reports the frame's draw calls, then its
 * allocations. The step before the reports draws the frame whose calls are read and keeps
 * first-frame work out of the allocation count.
 */
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame_loop.h"
#include "support/measure.h"

using namespace Engine;

int main() {
    GameObject::New()->AddComponent<Camera>();
    const auto atlas = std::make_shared<Texture>(64, 64);
    for (int index = 0; index < 1000; ++index) {
        const auto renderer = GameObject::New()->AddComponent<SpriteRenderer>();
        // Eight different cuts side by side: index 9 takes the one at x = 8.
        renderer->sprite = Sprite::Create(atlas, {static_cast<float>(index % 8 * 8), 0, 8, 8});
        // Spreads the sprites over ten columns and seven depths; index 23 stands at (3, 0, 22).
        renderer->transform()->SetPosition({index % 10, 0, 20 + index % 7});
    }
    FrameLoop::Step();

    ReportLimit("1,000 sprites of one atlas", Graphics::drawCalls(), 2, "draw calls");
    ReportLimit("A steady frame of 1,000 sprites", CountAllocations(FrameLoop::Step), 0, "allocations");
    FrameLoop::Shutdown();
}
