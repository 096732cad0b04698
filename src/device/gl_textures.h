#pragma once

#include <unordered_map>

#include "engine/render/render_texture.h"

namespace Device {

/// The device's copies of textures: made when first used, brought up to date at each use.
class GlTextures {
public:
    /// White stands in for null and for a texture without pixels.
    void Bind(int unit, const Engine::Texture* texture);
    /// Makes it what is drawn into and read from.
    void BindTarget(const Engine::RenderTexture& target);
    /// Frees the copies of the textures that are gone.
    void Sweep();

private:
    struct Copy {
        Copy();
        Copy(const Copy&) = delete;
        ~Copy();

        /// These three act on the texture that is bound.
        void MakeTarget();
        void Upload(const Engine::Picture& picture, Engine::Texture::Rows rows);
        void SetSampling(const Engine::Texture& texture);

        unsigned texture = 0, framebuffer = 0, depth = 0;
        int width = 0, height = 0;
        int wrap = 0, filter = 0;
    };

    /// Leaves it bound to the active unit.
    Copy& Refresh(const Engine::Texture& texture);

    std::unordered_map<Engine::Ref<Engine::Texture>, Copy> mCopies;
    Engine::Texture mWhite{1, 1};
};

}  // namespace Device
