#pragma once

#include "device/gl_programs.h"
#include "device/gl_textures.h"
#include "device/window.h"

namespace Device {

/// Draws with OpenGL ES 3. The screen is a render texture too, so that it reads back the same with or without a
/// display; `Present` copies it into the window.
class GlDevice final : public Engine::GraphicsDevice {
public:
    explicit GlDevice(std::shared_ptr<Window> window);

    void BeginPass(const Engine::Pass& pass) override;
    void Draw(const Engine::DrawState& state, std::span<const Engine::BatchVertex> vertices,
              std::span<const Engine::Index> indices) override;
    Engine::Picture ReadPixels(const Engine::RenderTexture* source, Engine::PixelRect area) override;
    void EndFrame() override { mTextures.Sweep(); }

    void Present();

private:
    void BindTarget(const Engine::RenderTexture* target);

    /// First, so that the context outlasts all that was made in it.
    std::shared_ptr<Window> mWindow;
    GlPrograms mPrograms;
    GlTextures mTextures;
    Engine::RenderTexture mScreen;
};

}  // namespace Device
