#include "device/offscreen_world.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/widgets_types.h"

namespace Engine {
namespace {

Picture Show(OffscreenWorld& world, std::string_view children) {
    RegisterWidgetsTypes();
    Instantiate(
        world.ReadTemplate(Format(R"({{"components": [{{"$type": "Engine.Canvas"}}], "children": [{0}]}})", children)));
    return world.Snap();
}

TEST(DrawnWidgets, HeedOrderMasksAndGroups) {
    OffscreenWorld world;
    const Picture picture = Show(world, R"(
        {"components": [{"$type": "Engine.UI.Image", "color": "blue"}]},
        {"rect": {"sizeDelta": [40, 40]}, "components": [{"$type": "Engine.UI.RectMask2D"}, {"$type": "Engine.CanvasGroup", "alpha": 0.5}],
         "children": [{"components": [{"$type": "Engine.UI.Image", "color": "red"}]},
                      {"rect": {"anchoredPosition": [40, 40], "sizeDelta": [20, 20]},
                       "components": [{"$type": "Engine.Canvas", "overrideSorting": true, "sortingOrder": 1}, {"$type": "Engine.UI.Image"}]}]})");
    EXPECT_THAT(picture.At(50, 50), IsRgb(128, 0, 127));
    EXPECT_THAT(picture.At(25, 50), IsRgb(0, 0, 255));
    EXPECT_THAT(picture.At(90, 90), IsRgb(128, 128, 255));
}

TEST(DrawnWidgets, APieFillsClockwiseFromTheTop) {
    OffscreenWorld world;
    const Picture picture = Show(world, R"(
        {"components": [{"$type": "Engine.UI.Image", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.375}]})");
    EXPECT_THAT(picture.At(90, 90), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(90, 30), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(70, 10), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.At(10, 90), IsRgb(0, 0, 0));
}

TEST(DrawnWidgets, TextIsCentredInItsColours) {
    OffscreenWorld world;
    const Picture picture = Show(world, R"({"components": [{"$type": "Engine.UI.Text", "fontSize": 40,
        "alignment": "MiddleCenter", "text": "■<color=lime>■</color>"}]})");
    EXPECT_THAT(picture.At(38, 50), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(62, 50), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.At(30, 85), IsRgb(0, 0, 0));
}

}  // namespace
}  // namespace Engine
