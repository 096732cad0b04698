/*
 * Turns the engine's passes and draw calls into OpenGL ES calls. BeginPass binds and clears a
 * target and shares the view with the programs; each Draw then sets program, textures and fixed
 * state anew, and sends its vertices and indices through two buffers that the constructor leaves
 * bound. Drawing without a target goes to mScreen, which Present copies to the window.
 */
#include "device/gl_device.h"

#include <GLES3/gl3.h>

#include "engine/render/graphics.h"

namespace Device {
namespace {

using namespace Engine;

struct Attribute {
    GlPrograms::Attribute location;
    GLint count;
    GLenum type;
    size_t offset;
};

constexpr Attribute kAttributes[] = {
    {GlPrograms::Position, 3, GL_FLOAT, offsetof(BatchVertex, vertex.position)},
    {GlPrograms::Uv, 2, GL_FLOAT, offsetof(BatchVertex, vertex.uv)},
    {GlPrograms::VertexColor, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, vertex.color)},
    {GlPrograms::Normal, 3, GL_FLOAT, offsetof(BatchVertex, surface.normal)},
    {GlPrograms::LightmapUv, 2, GL_FLOAT, offsetof(BatchVertex, surface.lightmapUv)},
};

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void SetBlend(Blend blend) {
    Switch(GL_BLEND, blend != Blend::Replace);
    // At alpha 0.25, additive keeps all of the colour that is there, and otherwise 0.75 of it is
    // kept. The alpha channel has factors of its own, so that coverage adds up: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    const GLenum kept = blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    glBlendFuncSeparate(GL_SRC_ALPHA, kept, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SetDepth(RenderQueue queue) {
    Switch(GL_DEPTH_TEST, queue == RenderQueue::Opaque || queue == RenderQueue::Transparent);
    glDepthMask(queue == RenderQueue::Opaque);
}

void SetMasking(bool isMask, SpriteMaskInteraction interaction) {
    Switch(GL_STENCIL_TEST, isMask || interaction != SpriteMaskInteraction::None);
    const GLenum test = interaction == SpriteMaskInteraction::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL;
    // A mask passes everywhere and writes 1 into the stencil, with its colour held back; later
    // sprites compare against that 1 to show inside or outside it.
    glStencilFunc(isMask ? GL_ALWAYS : test, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, isMask ? GL_REPLACE : GL_KEEP);
    glColorMask(!isMask, !isMask, !isMask, !isMask);
}

void Clear(const Pass& pass) {
    const Color color = pass.clearColor.value_or(kClear);
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear obeys the write masks, which the last draw may have left off, and the scissor but
    // not the viewport, so masks and scissor are set first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    glClear(GL_STENCIL_BUFFER_BIT | (pass.clearColor ? GL_COLOR_BUFFER_BIT : 0) |
            (pass.clearsDepth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

GlDevice::GlDevice(std::shared_ptr<Window> window) : mWindow(std::move(window)) {
    std::array<GLuint, 2> buffers = {};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    for (const Attribute& attribute : kAttributes) {
        glEnableVertexAttribArray(attribute.location);
        // Bytes are normalised, so a vertex colour of 255 reaches the shader as 1.0, while floats
        // pass as they are.
        glVertexAttribPointer(attribute.location, attribute.count, attribute.type, attribute.type != GL_FLOAT,
                              sizeof(BatchVertex), reinterpret_cast<const void*>(attribute.offset));
    }
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void GlDevice::BeginPass(const Pass& pass) {
    BindTarget(pass.target);
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    Clear(pass);
    mPrograms.BeginPass(pass);
}

void GlDevice::Draw(const DrawState& state, std::span<const BatchVertex> vertices, std::span<const Index> indices) {
    mPrograms.Use(state);
    // The textures come before SetDepth: binding a render texture for the first time runs
    // MakeTarget, which turns depth writes on.
    mTextures.Bind(GlPrograms::MainUnit, state.texture);
    mTextures.Bind(GlPrograms::LightmapUnit, state.lightmap);
    SetBlend(state.shading.blend);
    SetDepth(state.shading.queue);
    SetMasking(state.shading.queue == RenderQueue::Mask, state.maskInteraction);
    Switch(GL_CULL_FACE, state.shading.cullsBack);

    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);
    glDrawElements(state.isLines ? GL_LINES : GL_TRIANGLES, indices.size(), GL_UNSIGNED_INT, nullptr);
}

Picture GlDevice::ReadPixels(const RenderTexture* source, PixelRect area) {
    Picture picture(area.width, area.height);
    if (picture.pixels.empty()) return picture;
    BindTarget(source);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

void GlDevice::Present() {
    BindTarget(nullptr);
    // BindTarget has set both framebuffer bindings; only the draw side moves to the window, so the
    // blit still reads from mScreen.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int width = mScreen.width(), height = mScreen.height();
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    mWindow->Swap();
}

void GlDevice::BindTarget(const RenderTexture* target) {
    const glm::ivec2 screen = Graphics::SizeOf(nullptr);
    mScreen.Resize(screen.x, screen.y);
    mTextures.BindTarget(target ? *target : mScreen);
}

}  // namespace Device
