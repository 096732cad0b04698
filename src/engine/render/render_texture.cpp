/*
 * Describes a texture that can be drawn into and guards its size, which the constructor and the
 * scripted setters all change through `Resize`.
 */
#include "engine/render/render_texture.h"

#include "engine/reflect/type_builder.h"

namespace Engine {

void RenderTexture::Describe(TypeBuilder<RenderTexture>& type) {
    // Passes the present height along, so that `Resize` checks both sides together.
    const auto setWidth = [](RenderTexture& self, int width) { self.Resize(width, self.mHeight); };
    const auto setHeight = [](RenderTexture& self, int height) { self.Resize(self.mWidth, height); };
    type.Base<Texture>()
        .Constructor<int, int>()
        .StaticField("active", &active)
        .Property("width", &RenderTexture::width, setWidth, Stored)
        .Property("height", &RenderTexture::height, setHeight, Stored);
}

RenderTexture::RenderTexture(int width, int height) {
    wrapMode = TextureWrapMode::Clamp;
    Resize(width, height);
}

void RenderTexture::Resize(int width, int height) {
    // Both checks come before the assignments, so a refused size leaves the old one in place.
    Picture::CheckSize(width, height);
    if (width == 0 || height == 0) throw Exception("A render texture needs an area");
    mWidth = width;
    mHeight = height;
}

}  // namespace Engine
