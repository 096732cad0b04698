/*
 * Checks what a maskable component takes from its template: whether it lets taps through, its
 * colour, and which graphics follow its culling. Each test shows a panel built from JSON text in a
 * `ListWorld`, whose constructor registers the component types, and then asks the event system or
 * the graphics for the outcome.
 */
#include "engine/widgets/event_system.h"
#include "list_world.h"
#include "ui/component_bases.h"

namespace Zentho::UI {
namespace {

using testing::ElementsAre;

/// A button, and over it an invisible maskable that the template either leaves as it is or lets taps through.
std::string Template(std::string_view maskable) {
    // Doubled braces stand for single ones in the format string. `{0}` directly follows the type
    // member, so the text passed in must be empty or start with a comma.
    return Engine::Format(
        R"({{"name": "Panel", "rect": {{"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100],
        "anchoredPosition": [50, 50]}}, "children": [
        {{"name": "Button", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1]}},
         "components": [{{"$type": "Engine.UI.Image"}}]}},
        {{"name": "Cover", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1]}},
         "components": [{{"$type": "Zentho.UI.UIMaskable"{0}}}]}}]}})",
        maskable);
}

TEST(MaskableTemplate, KeepsTheGraphicMembersThatItsTemplateStores) {
    ListWorld world;
    const auto shown = world.Show(Template(R"(, "raycastTarget": false, "maskable": false, "color": "#ff000080")"));
    const auto cover = shown->transform()->Find("Cover")->GetComponent<UIMaskable>();
    EXPECT_FALSE(cover->raycastTarget);
    EXPECT_FALSE(cover->maskable);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(cover->color(), Engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_THAT(Engine::UI::EventSystem::RaycastAll({50, 50}),
                ElementsAre(shown->transform()->Find("Button")->gameObject()))
        << "a tap goes through to the button";
}

TEST(MaskableTemplate, TakesTapsUnlessItsTemplateSaysOtherwise) {
    ListWorld world;
    const auto shown = world.Show(Template(""));
    // The front of the result is the topmost graphic, and Cover comes after Button among the
    // children.
    EXPECT_EQ(Engine::UI::EventSystem::RaycastAll({50, 50}).front(), shown->transform()->Find("Cover")->gameObject());
}

TEST(MaskableTemplate, PassesItsCullingToTheGraphicsThatItsTemplateNamesOrElseToItsOwn) {
    ListWorld world;
    const auto Cover = [&](std::string_view maskables) {
        const auto shown = world.Show(Engine::Format(
            R"({{"name": "Panel", "rect": {{"sizeDelta": [100, 100]}}, "children": [
            {{"name": "Button", "components": [{{"$type": "Engine.UI.Image"}}]}},
            {{"name": "Cover", "components": [{{"$type": "Zentho.UI.UIMaskable"{0}}}],
             "children": [{{"name": "Glow", "components": [{{"$type": "Engine.UI.Image"}}]}}]}}]}})",
            maskables));
        const auto cover = shown->transform()->Find("Cover")->GetComponent<UIMaskable>();
        // The clip rectangle lies far from the panel, so whichever graphics the call is passed on
        // to become culled.
        cover->Cull({5000, 5000, 1, 1}, true);
        const auto Culled = [&](std::string_view path) {
            return shown->transform()->Find(path)->GetComponent<Engine::UI::Image>()->isCulled();
        };
        return std::pair(Culled("Button"), Culled("Cover/Glow"));
    };
    // Named graphics take the place of the component's own children: Button is culled and Glow is
    // not. Without names it is the other way round.
    EXPECT_EQ(Cover(R"(, "_manualMaskables": ["#Button"])"), std::pair(true, false));
    EXPECT_EQ(Cover(""), std::pair(false, true));
}

}  // namespace
}  // namespace Zentho::UI
