#pragma once

#include <gmock/gmock.h>

#include "device/host.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "support/matchers.h"
#include "support/test_world.h"

/// A test world whose frames are really drawn, without a display. Link the library `device` to use it.
class OffscreenWorld : public TestWorld {
public:
    explicit OffscreenWorld(int width = 100, int height = 100)
        : host({.width = width, .height = height, .headless = true, .paced = false}) {}

    Device::Host host;

    /// Steps a frame and answers its picture; `At(x, y)` counts from the bottom left.
    Engine::Picture Snap() {
        Step();
        return Engine::Graphics::ReadScreen();
    }

    /// An orthographic camera to which a world unit is a pixel, with the origin at the bottom left of the screen.
    Engine::Ref<Engine::Camera> AddPixelCamera() {
        const Engine::Vector2 middle = Engine::Graphics::SizeOf(nullptr) / 2.0f;
        const auto camera = Add<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = middle.y;
        camera->transform()->SetPosition({middle, -100});
        return camera;
    }
};

/// Matches a pixel whose red, green and blue, from 0 to 255, are near these.
inline auto IsRgb(int red, int green, int blue, int tolerance = 3) {
    const auto channel = [&](const char* name, unsigned char Engine::Color32::*member, int wanted) {
        return testing::ResultOf(
            name, [=](Engine::Color32 pixel) { return static_cast<double>(pixel.*member); },
            testing::DoubleNear(wanted, tolerance));
    };
    return testing::AllOf(channel("red", &Engine::Color32::r, red), channel("green", &Engine::Color32::g, green),
                          channel("blue", &Engine::Color32::b, blue));
}
