/*
 * Keeps an OpenGL copy of each texture in use and updates it on the way to being bound. Bind and
 * BindTarget both go through Refresh, which creates, resizes and uploads as needed; a render
 * texture gets a framebuffer with a depth buffer, and its pixels come from drawing. Sweep drops
 * the copies whose texture is gone, and the destructor of Copy frees their OpenGL objects.
 */
#include "device/gl_textures.h"

#include <utility>

#include <GLES3/gl3.h>

namespace Device {

using namespace Engine;

GlTextures::Copy::Copy() {
    glGenTextures(1, &texture);
}

GlTextures::Copy::~Copy() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
}

void GlTextures::Copy::MakeTarget() {
    // A target may be first used as a texture, in the middle of another target's pass.
    GLint interrupted = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &interrupted);
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &depth);
    }
    // The pixels are set from a new picture, since storage that glTexImage2D makes without data
    // has undefined contents.
    const Picture clear(width, height);
    Upload(clear, {0, height});
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // glClear leaves the depth alone while depth writes are off, as a transparent draw leaves
    // them.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, interrupted);
}

void GlTextures::Copy::Upload(const Picture& picture, Texture::Rows rows) {
    if (rows.first == rows.end) return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, width, rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    &picture.At(0, rows.first));
}

void GlTextures::Copy::SetSampling(const Texture& source) {
    constexpr GLint kWraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    // The last value is remembered so that OpenGL is called only on a change. Both memories start
    // at 0, which is none of these constants, so the first use sets them. The filter has to be
    // set, as the default one expects mipmaps and only level 0 is made.
    if (const GLint wanted = kWraps[static_cast<int>(source.wrapMode)]; std::exchange(wrap, wanted) != wanted) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    const GLint wanted = source.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    if (std::exchange(filter, wanted) != wanted) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
}

void GlTextures::Bind(int unit, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    Refresh(texture && texture->width() > 0 && texture->height() > 0 ? *texture : mWhite);
}

void GlTextures::BindTarget(const RenderTexture& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, Refresh(target).framebuffer);
}

void GlTextures::Sweep() {
    std::erase_if(mCopies, [](const auto& entry) { return !entry.first; });
}

GlTextures::Copy& GlTextures::Refresh(const Texture& texture) {
    Copy& copy = mCopies[const_cast<Texture*>(&texture)];
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    copy.SetSampling(texture);

    const bool isResized = copy.width != texture.width() || copy.height != texture.height();
    if (isResized) {
        copy.width = texture.width();
        copy.height = texture.height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy.width, copy.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    if (!dynamic_cast<const RenderTexture*>(&texture)) {
        // After a resize the new storage holds nothing yet, so all rows are sent and not just the
        // changed ones, which are taken all the same.
        const Texture::Rows changed = texture.TakeChangedRows();
        copy.Upload(texture.picture(), isResized ? Texture::Rows{0, copy.height} : changed);
    } else if (isResized) {
        copy.MakeTarget();
    }
    return copy;
}

}  // namespace Device
