// Draws the splash video, a seamless loop: zentho-splash FILE.ogv

#include "engine/content/font.h"
#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "splash/theora_encoder.h"

namespace {

using namespace Engine;

constexpr int kWidth = 768, kHeight = 432;
// 120 frames at 30 a second make a loop of four seconds.
constexpr int kFrameRate = 30, kFrameCount = 120;
// Rows count from the bottom, so 280 of 432 lies above the middle and the title's baseline at 140
// below it.
constexpr Vector2 kEmblem{kWidth / 2, 280};
constexpr float kOrbit = 52;
constexpr Color kNight{0.03f, 0.05f, 0.12f}, kDusk{0.13f, 0.2f, 0.36f}, kGold{1, 0.82f, 0.45f};

void Paint(Color32& pixel, Color color, float cover) {
    pixel = Color32::From(Lerp(pixel.ToColor(), color, cover));
}

/// Paints around `middle`, as strongly as `cover` says for each distance from it.
void PaintRound(Picture& picture, Vector2 middle, int reach, Color color, const std::function<float(float)>& cover) {
    // The square must fit the picture: 150 around the emblem covers rows 130 to 430 of 432.
    for (int y = ToInt(middle.y) - reach; y <= ToInt(middle.y) + reach; ++y) {
        for (int x = ToInt(middle.x) - reach; x <= ToInt(middle.x) + reach; ++x)
            Paint(picture.At(x, y), color, cover(glm::distance(Vector2(x, y), middle)));
    }
}

void PaintTitle(Picture& picture, std::string_view title, int baseline) {
    constexpr int kSize = 52, kSpacing = 14;
    Font font;
    // Each letter adds a spacing after it, so starting one short leaves gaps only between letters.
    float width = -kSpacing;
    for (const char letter : title) width += font.GetGlyph(letter, kSize).advance + kSpacing;

    Vector2 pen((kWidth - width) / 2, baseline);
    for (const char letter : title) {
        const Glyph glyph = font.GetGlyph(letter, kSize);
        const glm::ivec2 from = glyph.uv.min(), to = pen + glyph.quad.min(), size = glyph.uv.size();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x)
                Paint(picture.At(to.x + x, to.y + y), kWhite, font.texture()->GetPixel(from.x + x, from.y + y).a);
        }
        pen.x += glyph.advance + kSpacing;
    }
}

Picture DrawBackdrop() {
    Picture picture(kWidth, kHeight, Color32::From(kNight));
    // The reversed edges make the glow fade outwards: 1 in the middle, 0.5 at 75, 0 at 150.
    PaintRound(picture, kEmblem, 150, kDusk, [](float distance) { return glm::smoothstep(150.0f, 0.0f, distance); });
    // A thin ring, 0.7 strong on the orbit and gone 1.4 pixels to either side.
    PaintRound(picture, kEmblem, 60, kGold, [](float distance) { return 0.7f - std::abs(distance - kOrbit) / 2; });
    // Cover reaches 1 at distance 17 and 0 at 18, which gives the disc a soft edge one pixel wide.
    PaintRound(picture, kEmblem, 20, kGold, [](float distance) { return 18 - distance; });
    PaintTitle(picture, "ZENTHO", 140);
    return picture;
}

// The picture comes by value, so each frame starts from a fresh backdrop and the moon leaves no
// trail.
Picture DrawFrame(Picture picture, int frame) {
    // Frame 120 would equal frame 0, so the step from 119 back to 0 is like any other. The minus
    // sign turns the moon clockwise: frame 30 has it straight below the emblem.
    const float angle = -2 * kPi * static_cast<float>(frame) / kFrameCount;
    const Vector2 moon = kEmblem + kOrbit * Vector2(std::cos(angle), std::sin(angle));
    PaintRound(picture, moon, 8, kWhite, [](float distance) { return 7 - distance; });
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    const bool succeeded = Guarded([&] {
        if (argc != 2) throw Exception("Usage: zentho-splash FILE.ogv");
        // The backdrop is drawn once and copied for each frame. Encoding finishes before writing
        // starts, so a failure there leaves an existing file alone.
        WriteFileAtomically(argv[1], EncodeTheora(kFrameCount, kFrameRate, std::bind_front(DrawFrame, DrawBackdrop())));
    });
    return succeeded ? 0 : 1;
}
