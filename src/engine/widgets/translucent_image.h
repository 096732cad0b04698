#pragma once

#include "engine/content/picture.h"
#include "engine/render/camera.h"
#include "engine/widgets/image.h"

namespace Engine::UI {

/// Blurs a picture in place: each pixel becomes the mean of the square of side 2 × `radius` + 1 around it, a pixel
/// past an edge counting as the nearest one on it.
void BlurPicture(Picture& picture, int radius);

/// Frosted glass: shows, on the raw image of its object, what a camera sees behind the image, blurred and tinted. The
/// backdrop is drawn again each frame at a fraction of the screen's size, which softens it further.
class TranslucentImage final : public Behaviour {
public:
    static void Describe(TypeBuilder<TranslucentImage>& type);

    static constexpr int kMaxBlurRadius = 16;
    static constexpr int kMaxDownsample = 8;

    /// What lies behind the image, drawn without the interface; without one the image shows nothing new.
    Ref<Camera> source;
    /// In pixels of the reduced backdrop; cut to 0 to `kMaxBlurRadius`.
    int blurRadius = 4;
    /// The backdrop is this many times smaller than the screen; cut to 1 to `kMaxDownsample`.
    int downsample = 2;
    /// Multiplies the backdrop; its alpha is how much of it shows.
    Color tint{1, 1, 1, 1};

    /// As of the last frame; null before the first.
    const std::shared_ptr<Texture>& backdrop() const { return mBackdrop; }

private:
    void Awake() override;
    void LateUpdate() override;
    /// Where the image lies on the screen, in fractions of it.
    Rect ScreenArea() const;

    std::shared_ptr<Texture> mBackdrop;
};

}  // namespace Engine::UI
