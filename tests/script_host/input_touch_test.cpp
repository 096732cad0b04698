#include "script_host/input_touch.h"

#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "engine/animation/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/image.h"
#include "engine/widgets/ui_world.h"

using namespace Engine;
using testing::ElementsAre, testing::IsEmpty;
using Zentho::Event::InputTouch;

namespace {

// Writes down what the scripts hear, and marks the record so that a later delivery shows it is the same one.
constexpr std::string_view kMain = R"(
    heard = {}
    local function Hear(name)
        return function(finger)
            heard[#heard + 1] = string.format("%s %s %g,%g end %g,%g picked %s", name, tostring(finger.GameObjectChange),
                finger.Position.x, finger.Position.y, finger.EndPosition.x, finger.EndPosition.y,
                finger.PickedGameObject and finger.PickedGameObject.name or "none")
            finger.GameObjectChange = true
        end
    end
    TouchProxy = {}
    for _, name in ipairs {"OnTouchDown", "OnTouchUp", "OnTouchDragBegin", "OnTouchDrag", "OnTouchDragEnd",
                           "OnTouchClick", "OnTouchPress", "OnTouchPressEnd"} do
        TouchProxy[name] = Hear(name)
    end
    function Main() end)";

struct TouchBridge : testing::Test {
    TouchBridge() {
        world.WriteScript("Main.lua", kMain);
        // The sample game's screens would take the taps meant for the world.
        world.WriteScript("GameMain.lua", "GameMain = {}");
        world.Boot();
        const auto camera = world.Add<Camera>();
        camera->gameObject()->tag = "MainCamera";
        camera->transform()->SetPosition({0, 0, -10});
    }

    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        for (int index = 1; index <= std::stoi(world.RunScript("return #heard")); ++index) {
            heard.push_back(world.RunScript(Format("return heard[{0}]", index)));
        }
        world.RunScript("heard = {}");
        return heard;
    }

    BootedWorld world{false};
    Hands hands{world};
};

TEST_F(TouchBridge, DeliversEachGestureInOrderWithOneSharedRecord) {
    ASSERT_TRUE(InputTouch::Instance());
    hands.Click({100, 100});
    EXPECT_THAT(Heard(), ElementsAre("OnTouchDown false 100,100 end 0,0 picked none",
                                     "OnTouchUp true 100,100 end 0,0 picked none",
                                     "OnTouchClick true 100,100 end 0,0 picked none"));

    hands.Drag({100, 100}, {50, 0}, 2);
    hands.Release();
    EXPECT_THAT(
        Heard(),
        ElementsAre("OnTouchDown true 100,100 end 0,0 picked none", "OnTouchDragBegin true 125,100 end 0,0 picked none",
                    "OnTouchDrag true 150,100 end 0,0 picked none", "OnTouchUp true 150,100 end 0,0 picked none",
                    "OnTouchDragEnd true 150,100 end 150,100 picked none"));

    // A tap keeps where the drag ended.
    hands.Click({20, 30});
    EXPECT_THAT(Heard(), ElementsAre("OnTouchDown true 20,30 end 150,100 picked none",
                                     "OnTouchUp true 20,30 end 150,100 picked none",
                                     "OnTouchClick true 20,30 end 150,100 picked none"));
}

TEST_F(TouchBridge, ALongTapEndsWhereTheFingerIsAndAPickedObjectMayBeGone) {
    const Ref<Collider> ball = world.Add<CircleCollider2D>();
    const Vector2 onBall = Graphics::SizeOf(nullptr) / 2.0f;
    hands.Press(onBall);
    world.Run(BootedWorld::Seconds(1));
    DestroyImmediate(ball->gameObject());
    hands.Release();
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_THAT(heard[0], testing::EndsWith("picked CircleCollider2D"));
    EXPECT_THAT(heard[1], testing::StartsWith("OnTouchPress "));
    EXPECT_THAT(heard[3], testing::StartsWith("OnTouchPressEnd"));
    EXPECT_THAT(heard[3], testing::EndsWith("picked none"));
}

TEST_F(TouchBridge, ADisabledBridgeIsSilentAndComesBackOnce) {
    const Ref<InputTouch> bridge = InputTouch::Instance();
    bridge->SetEnabled(false);
    hands.Click({10, 10});
    EXPECT_THAT(Heard(), IsEmpty());

    bridge->SetEnabled(true);
    bridge->Init();
    bridge->Init();
    hands.Click({10, 10});
    EXPECT_THAT(Heard(), testing::SizeIs(3));
}

TEST_F(TouchBridge, HitsTheInterfaceOnlyWhereAGraphicIs) {
    const auto canvas = world.Add<Canvas>();
    const auto panel = world.NewObject("Panel", canvas->gameObject());
    const auto rect = panel->AddComponent<RectTransform>();
    rect->SetAnchorMin({});
    rect->SetAnchorMax({});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({50, 50});
    panel->AddComponent<UI::Image>();
    world.Step();

    EXPECT_TRUE(InputTouch::Instance()->HitUI({10, 10}));
    EXPECT_FALSE(InputTouch::Instance()->HitUI({200, 200}));
}

}  // namespace
