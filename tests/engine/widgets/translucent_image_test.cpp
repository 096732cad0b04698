/*
 * Checks the box blur on small pictures with known results, then the widget that shows a reduced,
 * blurred view of what its source camera sees. The widget does its work while the world steps, so
 * the second test sets its fields, steps, and then reads the backdrop and the RawImage beside it.
 */
#include "engine/widgets/translucent_image.h"

#include "engine/widgets/ui_world.h"

namespace Engine::UI {
namespace {

TEST(TranslucentImage, BlurringAveragesEachPixelsSquareAndHoldsTheEdges) {
    // At the left edge with radius 1, (255 + 255 + 0) / 3 = 170. With radius 10, 11 of the 21
    // samples are 90 for the first pixel: 990 / 21 = 47.1, rounded to 47.
    const struct {
        std::vector<int> row;
        int radius;
        std::vector<int> blurred;
    } cases[] = {
        {{0, 0, 255, 0, 0}, 1, {0, 85, 85, 85, 0}},
        {{255, 0, 0, 0, 0}, 1, {170, 85, 0, 0, 0}},
        {{0, 0, 255, 0, 0}, 0, {0, 0, 255, 0, 0}},
        {{90, 0, 0}, 10, {47, 43, 39}},  // the edge pixel stands in for all past it
    };
    for (const auto& each : cases) {
        // The same row twice over, so that the columns have something to mean too.
        Picture picture(static_cast<int>(each.row.size()), 2);
        for (int x = 0; x < picture.width; ++x) {
            for (int y = 0; y < 2; ++y) picture.At(x, y) = {static_cast<unsigned char>(each.row[x]), 0, 0, 255};
        }
        BlurPicture(picture, each.radius);
        std::vector<int> blurred;
        for (int x = 0; x < picture.width; ++x) blurred.push_back(picture.At(x, 1).r);
        EXPECT_EQ(blurred, each.blurred) << "radius " << each.radius;
        EXPECT_EQ(picture.At(0, 0).a, 255);
    }
}

TEST(TranslucentImage, ShowsTheSourcesReducedBackdropTintedWhereItLies) {
    UiWorld world;
    const Ref<TranslucentImage> glass = world.Widget<TranslucentImage>({320, 180, 640, 360});
    world.Step();
    EXPECT_EQ(glass->backdrop(), nullptr) << "without a source";

    glass->source = world.Add<Camera>();
    glass->downsample = 4;
    glass->tint = {1, 0, 0, 0.5f};
    world.Step();
    const Ref<RawImage> image = glass->gameObject()->GetComponent<RawImage>();
    ASSERT_NE(glass->backdrop(), nullptr);
    EXPECT_EQ(image->texture, glass->backdrop());
    EXPECT_EQ(glass->backdrop()->width(), Screen::width / 4);
    EXPECT_EQ(glass->backdrop()->height(), Screen::height / 4);
    EXPECT_EQ(image->color(), glass->tint);
    // The uv area is the widget's share of the screen, 320 / 1280 and 640 / 1280, so the backdrop
    // lines up with the scene behind it.
    const Rect area = image->uvRect();
    EXPECT_NEAR(area.x, 320.0f / Screen::width, 1e-6f);
    EXPECT_NEAR(area.width, 640.0f / Screen::width, 1e-6f);
    EXPECT_EQ(glass->source->targetTexture, nullptr) << "the camera draws to the screen again";

    // A factor below one counts as one, which gives full width, and the huge radius must not keep
    // the step from finishing.
    glass->downsample = -7;
    glass->blurRadius = 1 << 30;
    world.Step();
    EXPECT_EQ(glass->backdrop()->width(), Screen::width);
}

}  // namespace
}  // namespace Engine::UI
