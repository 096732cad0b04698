/*
 * Shows a blurred view of what a camera sees, as if the image were frosted glass. Each LateUpdate
 * renders the source camera into a reduced texture, reads the pixels back, blurs them on the CPU
 * and hands them to the RawImage that Awake has provided. ScreenArea then picks the part of the
 * picture that lies behind the image. Cost grows with the reduced size, so the downsample setting
 * matters more than the radius.
 */
#include "engine/widgets/translucent_image.h"

#include "engine/core/application.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform_utility.h"

namespace Engine::UI {
namespace {

/// One pass of a running mean along rows (or columns), `count` lines of `length` pixels `step` apart.
void BlurLines(Picture& picture, int radius, bool alongRows) {
    const int length = alongRows ? picture.width : picture.height;
    const int lines = alongRows ? picture.height : picture.width;
    const int window = 2 * radius + 1;
    // The results are written over the picture, so the means are taken from an untouched copy of
    // the line.
    std::vector<Color32> line(length);
    for (int each = 0; each < lines; ++each) {
        const auto at = [&](int index) -> Color32& {
            return alongRows ? picture.At(index, each) : picture.At(each, index);
        };
        for (int index = 0; index < length; ++index) line[index] = at(index);
        // Beyond either end the edge pixel is repeated, which keeps the borders from darkening.
        const auto clamped = [&](int index) { return line[std::clamp(index, 0, length - 1)]; };
        std::array<int, 4> sum{};
        for (int index = -radius; index <= radius; ++index) {
            const Color32 pixel = clamped(index);
            sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b, sum[3] + pixel.a};
        }
        for (int index = 0; index < length; ++index) {
            // Adding half the window rounds to the nearest value. With radius 1 the row 0, 30, 60
            // has the sums 30, 90 and 150 and becomes 10, 30, 50.
            const auto mean = [&](int total) { return static_cast<unsigned char>((total + window / 2) / window); };
            at(index) = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
            // Moving the window by one pixel drops one value and takes in another, so the work for
            // a pixel does not grow with the radius.
            const Color32 out = clamped(index - radius), in = clamped(index + radius + 1);
            sum = {sum[0] - out.r + in.r, sum[1] - out.g + in.g, sum[2] - out.b + in.b, sum[3] - out.a + in.a};
        }
    }
}

}  // namespace

void BlurPicture(Picture& picture, int radius) {
    // An empty picture must stop here, since clamping an index to a line without pixels has no
    // valid range.
    if (radius <= 0 || picture.width == 0 || picture.height == 0) return;
    // Rows and then columns give the mean over a square, at far less work than visiting the whole
    // square for each pixel.
    BlurLines(picture, radius, true);
    BlurLines(picture, radius, false);
}

void TranslucentImage::Describe(TypeBuilder<TranslucentImage>& type) {
    using T = TranslucentImage;
    type.Name("Backdrop.Effects.UI.TranslucentImage")
        .Field("source", &T::source, Stored)
        .Field("blurRadius", &T::blurRadius, Stored)
        .Field("downsample", &T::downsample, Stored)
        .Field("tint", &T::tint, Stored)
        .Property("backdrop", [](const T& image) { return image.backdrop(); });
}

void TranslucentImage::Awake() {
    gameObject()->GetOrAddComponent<RawImage>();
}

Rect TranslucentImage::ScreenArea() const {
    const auto* rect = dynamic_cast<const RectTransform*>(transform().get());
    // Without a rectangle or a screen size there is nothing to measure, so the whole picture is
    // shown.
    if (!rect || Screen::width <= 0 || Screen::height <= 0) return {0, 0, 1, 1};
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->rootCanvas() : nullptr;
    // An overlay canvas is already laid out in screen space and gets no camera.
    const Ref<Camera> camera = root && root->renderMode != RenderMode::ScreenSpaceOverlay ? root->worldCamera : nullptr;
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    const Vector2 low = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 high = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    const Vector2 screen(Screen::width, Screen::height);
    // On a screen of 800 by 600, corners at (200, 150) and (600, 450) give the area 0.25, 0.25,
    // 0.5, 0.5.
    return {low.x / screen.x, low.y / screen.y, (high.x - low.x) / screen.x, (high.y - low.y) / screen.y};
}

void TranslucentImage::LateUpdate() {
    const Ref<RawImage> image = gameObject()->GetComponent<RawImage>();
    if (!source || !image) return;
    // At least 1, so the divisions below are never by zero. A reduction of 4 turns 1920 by 1080
    // into 480 by 270.
    const int reduction = std::clamp(downsample, 1, kMaxDownsample);
    const int width = std::clamp(Screen::width / reduction, 1, Picture::kMaxSide);
    const int height = std::clamp(Screen::height / reduction, 1, Picture::kMaxSide);

    const auto canvas = std::make_shared<RenderTexture>(width, height);
    // The camera draws into the texture for this one call and gets its own target back right
    // after, so its normal output goes on as before.
    const std::shared_ptr<RenderTexture> target = std::exchange(source->targetTexture, canvas);
    source->Render();
    source->targetTexture = target;
    Picture picture = Graphics::ReadPixels(canvas.get(), {0, 0, static_cast<float>(width), static_cast<float>(height)});
    // The radius counts reduced pixels: 4 at a reduction of 4 reaches about 16 pixels on the
    // screen.
    BlurPicture(picture, std::clamp(blurRadius, 0, kMaxBlurRadius));

    mBackdrop = std::make_shared<Texture>(std::move(picture));
    image->texture = mBackdrop;
    image->SetColor(tint);
    image->SetUvRect(ScreenArea());
}

}  // namespace Engine::UI
