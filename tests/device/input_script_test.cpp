/*
 * Plays short input scripts against a form of widgets in a headless world and checks what they did
 * to it. The fixture builds the form, and Play drives the script, the clock and the host in turn
 * until an exit code is requested. One test follows a script through to its quit; the other has a
 * script that cannot be read and one that gets stuck.
 */
#include "device/input_script.h"

#include "device/offscreen_world.h"
#include "engine/core/application.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/widgets_types.h"

namespace Device {
namespace {

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::ThrowsMessage;

// Cover comes last and is larger than the 300 by 200 screen, so it lies over Name and List for as
// long as it exists.
constexpr std::string_view kForm = R"({"components": [{"$type": "Engine.Canvas"}], "children": [
    {"name": "Name", "rect": {"anchoredPosition": [-100, 0], "sizeDelta": [80, 30]},
     "components": [{"$type": "Engine.UI.Image"}, {"$type": "Engine.UI.InputField"}]},
    {"name": "List", "rect": {}, "components": [{"$type": "Engine.UI.ScrollRect", "content": "#Items", "inertia": false}],
     "children": [{"name": "Items", "rect": {"sizeDelta": [100, 900]}, "components": [{"$type": "Engine.UI.Image"}]}]},
    {"name": "Cover", "rect": {"sizeDelta": [999, 999]}, "components": [{"$type": "Engine.UI.Image"}]}]})";

class InputScriptTest : public testing::Test {
protected:
    InputScriptTest() {
        // The types must be registered first, because the template names them by "$type".
        RegisterWidgetsTypes();
        form = Instantiate(world.ReadTemplate(kForm));
    }

    // Returns once the script has quit or failed; a script that did neither would keep it looping.
    // The script advances before the host steps, so that the frame can take up its input.
    void Play(InputScript& script) {
        while (!Application::requestedExitCode()) {
            script.Advance();
            world.clock->Advance(0.02);
            world.host.Step();
        }
    }

    OffscreenWorld world{300, 200};
    Ref<GameObject> form;
};

TEST_F(InputScriptTest, WaitsUntilItsTargetCanBeHit) {
    // At 0.02 seconds a frame, the cover stays for about 50 frames, and `type Name` has to wait
    // that long.
    Destroy(GameObject::Find("Cover"), 1);
    InputScript script(
        "# A form\nlog ready\ntype Name Li 雷\ndrag List 0 50\nshot " + world.folder / "form.png" + "\nquit", "steps",
        world.host);
    Log::Info("The form is ready");
    Play(script);

    EXPECT_EQ(form->GetComponentInChildren<UI::InputField>()->text(), "Li 雷");
    // The drag is 50 long, of which 10 do not scroll. With inertia off, the content stays where
    // the drag left it.
    EXPECT_NEAR(form->GetComponentInChildren<UI::ScrollRect>()->content->anchoredPosition().y, 40, 0.01);
    EXPECT_THAT(world.folder.Read("form.png"), HasSubstr("PNG"));
    EXPECT_EQ(Application::requestedExitCode(), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(InputScriptTest, SaysWhichStepFailed) {
    // The constructor itself throws, before any step is played.
    const auto read = [&] { InputScript("frames 2\ntap 1 x", "steps", world.host); };
    EXPECT_THAT(read, ThrowsMessage<Exception>(HasSubstr("steps:2: tap 1 x")));

    InputScript script("wait Name\nclick Name", "steps", world.host);
    script.patience = 50ms;
    Play(script);
    EXPECT_EQ(Application::requestedExitCode(), 1);
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("steps:2: click Name")));
}

}  // namespace
}  // namespace Device
