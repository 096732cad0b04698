/*
 * Draws small widget trees in a 100 by 100 offscreen world and checks single pixels, counted from
 * the bottom left. Show wraps a test's children in a canvas, instantiates them and answers the
 * picture of one frame. The dropdown test builds its canvas itself, because it has to open the
 * list before the frame is drawn.
 */
#include "device/offscreen_world.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/dropdown.h"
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
    // The group is 40 wide about the middle, so the mask lets red through from 30 to 70. Half red
    // over blue gives (128, 0, 127).
    EXPECT_THAT(picture.At(50, 50), IsRgb(128, 0, 127));
    EXPECT_THAT(picture.At(25, 50), IsRgb(0, 0, 255));
    // This image is centred at 50 + 40 = 90, outside the mask. Its own sorting canvas frees it
    // from the mask but not from the group's alpha: half white over blue.
    EXPECT_THAT(picture.At(90, 90), IsRgb(128, 128, 255));
}

TEST(DrawnWidgets, APieFillsClockwiseFromTheTop) {
    OffscreenWorld world;
    const Picture picture = Show(world, R"(
        {"components": [{"$type": "Engine.UI.Image", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.375}]})");
    // 0.375 of a turn is 135 degrees. Seen from the middle, the four points lie about 45, 117, 153
    // and 315 degrees clockwise from the top, so the first two are filled.
    EXPECT_THAT(picture.At(90, 90), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(90, 30), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(70, 10), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.At(10, 90), IsRgb(0, 0, 0));
}

TEST(DrawnWidgets, TextIsCentredInItsColours) {
    OffscreenWorld world;
    const Picture picture = Show(world, R"({"components": [{"$type": "Engine.UI.Text", "fontSize": 40,
        "alignment": "MiddleCenter", "text": "■<color=lime>■</color>"}]})");
    // The line is centred at x = 50, so a point 12 to either side falls in one of the two squares.
    EXPECT_THAT(picture.At(38, 50), IsRgb(255, 255, 255));
    EXPECT_THAT(picture.At(62, 50), IsRgb(0, 255, 0));
    EXPECT_THAT(picture.At(30, 85), IsRgb(0, 0, 0));
}

TEST(DrawnWidgets, AnOutlineRingsItsGraphic) {
    OffscreenWorld world;
    const Picture picture =
        Show(world, R"({"rect": {"sizeDelta": [40, 40]}, "components": [{"$type": "Engine.UI.Image"},
        {"$type": "Engine.UI.Outline", "effectColor": "red", "effectDistance": [5, 5]}]})");
    EXPECT_THAT(picture.At(50, 50), IsRgb(255, 255, 255));
    // The graphic spans 30 to 70 and the outline adds 5 on every side, so 27 and 73 lie in the
    // ring and 20 lies beyond it.
    EXPECT_THAT(picture.At(27, 50), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.At(50, 73), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.At(20, 50), IsRgb(0, 0, 0));
}

TEST(DrawnWidgets, AnOpenDropdownListsItsOptionsBelowItOverWhatFollows) {
    OffscreenWorld world;
    RegisterWidgetsTypes();
    const auto canvas = Instantiate(world.ReadTemplate(R"({"components": [{"$type": "Engine.Canvas"}], "children": [
        {"rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]},
         "components": [{"$type": "Engine.UI.Image", "color": "blue"}, {"$type": "Engine.UI.Dropdown", "listColor": "gray"}]},
        {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
         "components": [{"$type": "Engine.UI.Image", "color": "red"}]}]})"));
    // The dropdown takes y from 70 to 100 and the red panel y from 0 to 60. Two rows of 20 hang
    // from 70 down to 30 and so overlap the panel.
    const auto dropdown = canvas->GetComponentInChildren<UI::Dropdown>();
    dropdown->itemHeight = 20;
    dropdown->AddOptions({"one", "two"});
    dropdown->Show();
    const Picture picture = world.Snap();
    EXPECT_THAT(picture.At(50, 85), IsRgb(0, 0, 255));
    // x = 95 keeps clear of the text at the left of the rows.
    EXPECT_THAT(picture.At(95, 60), IsRgb(128, 128, 128));
    EXPECT_THAT(picture.At(95, 40), IsRgb(128, 128, 128)) << "over what follows it";
    EXPECT_THAT(picture.At(95, 25), IsRgb(255, 0, 0));
    int dark = 0;
    for (int y = 50; y < 70; ++y) {
        // The list's gray has red 128, so a red below 64 means text. The rows stop short of y =
        // 70, where the blue dropdown, with red 0, would count as well.
        for (int x = 0; x < 50; ++x) dark += picture.At(x, y).r < 64;
    }
    EXPECT_GT(dark, 10) << "the first row's text";
}

}  // namespace
}  // namespace Engine
