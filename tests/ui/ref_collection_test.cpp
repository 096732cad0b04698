/*
 * Checks how a RefCollection looks up, lists and wires the components in its keyed rows, first
 * from C++ and then through Lua. Each test builds the same panel in a simulated world, registers
 * callbacks that append to a list, and clicks at screen points. The order and content of that list
 * is the result. The Lua test adds a scrolling list, so both kinds of callback end up in one
 * sequence.
 */
#include "engine/widgets/text.h"
#include "list_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"

namespace Zentho::UI {
namespace {

using Engine::Ref;
using testing::ElementsAre, testing::IsEmpty;

class RefCollectionTest : public testing::Test {
protected:
    /// A panel with a button "ok", a toggle "sound" and a text that two rows key "a" and "a".
    Ref<RefCollection> Panel() {
        // Ok keeps the default position and is found at the middle of the screen, while Sound sits
        // 200 to its right; the clicks in the tests rely on this. In "#Label:1" the number 1 picks
        // the first listed component, so the second "a" row holds the Image of Ok, not its Button.
        const auto shown = world.Show(R"({"name": "Panel", "components": [{"$type": "Zentho.UI.RefCollection",
            "CollectionData": [{"Key": "ok", "Component": "#Ok:2"}, {"Key": "sound", "Component": "#Sound:2"},
                               {"Key": "a", "Component": "#Label:1"}, {"Key": "a", "Component": "#Ok:1"}]}],
            "children": [
                {"name": "Ok", "rect": {"sizeDelta": [100, 50]}, "components": [{"$type": "Engine.UI.Image"}, {"$type": "Engine.UI.Button"}]},
                {"name": "Sound", "rect": {"sizeDelta": [50, 50], "anchoredPosition": [200, 0]},
                 "components": [{"$type": "Engine.UI.Image"}, {"$type": "Engine.UI.Toggle"}]},
                {"name": "Label", "rect": {"anchoredPosition": [-300, 0]}, "components": [{"$type": "Engine.UI.Text"}]}]})");
        return shown->GetComponent<RefCollection>();
    }

    ListWorld world;
};

TEST_F(RefCollectionTest, TheFirstRowOfAKeyWinsAndEveryRowIsVisited) {
    const auto panel = Panel();
    EXPECT_TRUE(panel->GetComponentByName<Engine::UI::Text>("a"));
    EXPECT_FALSE(panel->GetComponentByName<Engine::UI::Button>("a")) << "a component of another type";
    EXPECT_FALSE(panel->GetComponentByName("missing"));
    // Exactly one entry: the repeated key is reported, but neither the lookup of the wrong type
    // nor that of the missing key adds an error.
    EXPECT_THAT(world.Errors(), ElementsAre("Duplication of collection key ： a"));
    std::vector<std::string> keys;
    panel->ForEachComponent([&](const std::string& key, Ref<Engine::Object>) { keys.push_back(key); });
    EXPECT_THAT(keys, ElementsAre("ok", "sound", "a", "a"));
    // An empty callback has to be accepted without a call through it.
    panel->ForEachComponent(nullptr);
}

TEST_F(RefCollectionTest, ButtonsAndTogglesReportTheirKeysUntilUnregistered) {
    const auto panel = Panel();
    std::vector<std::string> heard;
    panel->RegisterBtnEvent([&](const std::string& key) { heard.push_back("click " + key); });
    panel->RegisterToggleChangeEvent(
        [&](const std::string& key, bool on) { heard.push_back(key + (on ? " on" : " off")); });
    // Registering nothing must not displace the handler above or add a second report, so the click
    // below is still heard once.
    panel->RegisterBtnEvent(nullptr);
    const Engine::Vector2 middle = Engine::Vector2(Engine::Screen::width, Engine::Screen::height) / 2.0f;
    world.hands.Click(middle);
    world.hands.Click(middle + Engine::Vector2(200, 0));
    EXPECT_THAT(heard, ElementsAre("click ok", "sound on"));

    panel->UnRegisterAllEvent();
    world.hands.Click(middle);
    EXPECT_THAT(heard, testing::SizeIs(2));
}

TEST_F(RefCollectionTest, ScriptsReachTheTableTheListAndItsCallbacks) {
    // The signatures match the callbacks that the script hands over below, so they are set up
    // before any Lua function is passed.
    Scripting::DelegateFactory::Init(
        std::array{Scripting::Delegate<void(std::string)>(), Scripting::Delegate<void(std::string, bool)>(),
                   Scripting::Delegate<void(int, Ref<RefCollection>)>(),
                   Scripting::Delegate<void(int, Ref<RefCollection>, std::string)>(),
                   Scripting::Delegate<void(std::string, Ref<Engine::Object>)>(), Scripting::Delegate<void()>(),
                   Scripting::Delegate<void(Ref<Engine::Object>, std::string, bool)>()});
    const auto panel = Panel();
    const auto list = world.MakeList(1000);
    LuaScript lua;
    lua.Set("panel", panel);
    lua.Set("list", list);
    // The callbacks and the new total are set before RefillCells, because the refill itself must
    // report row 20. The index filter keeps the other refreshed rows out of the list.
    lua.Run(R"(
        heard = {}
        panel:RegisterBtnEvent(function(key) heard[#heard + 1] = "click " .. key end)
        panel:RegisterToggleChangeEvent(function(owner, key, on) heard[#heard + 1] = owner.name .. " " .. key end, panel)
        rows = 0
        panel:ForEachComponent(function(key, component) rows = rows + 1 end)
        list.OnItemRefresh = function(index, refs) if index == 20 then heard[#heard + 1] = "shown 20" end end
        list.OnItemClick = function(index, refs, key) heard[#heard + 1] = key .. " " .. index end
        list.totalCount = 500
        list:RefillCells(20)
    )");
    EXPECT_EQ(lua.Eval<int>("rows"), 4);
    EXPECT_EQ(lua.Eval<bool>("panel:GetComponentByName('missing') == nil"), true);
    // pcall returns a status and then the error text; select(2, ...) keeps the text, which has to
    // name the missing argument.
    EXPECT_THAT(lua.Eval<std::string>("select(2, pcall(panel.GetComponentByName, panel, nil))"),
                testing::HasSubstr("key"));
    EXPECT_EQ(lua.Eval<int>("list.getItemStartIndex"), 20);
    world.hands.Click({100, 450});
    const Engine::Vector2 middle = Engine::Vector2(Engine::Screen::width, Engine::Screen::height) / 2.0f;
    world.hands.Click(middle + Engine::Vector2(200, 0));
    // The toggle callback was registered with the panel as owner, so the owner arrives as an extra
    // first argument, ahead of the key.
    EXPECT_EQ(lua.Eval<std::string>("table.concat(heard, ', ')"), "shown 20, btn 20, Panel(Clone) sound");
}

}  // namespace
}  // namespace Zentho::UI
