/*
 * Runs Lua snippets against the registered engine types and checks UI events, listener lists and
 * method patches as a script sees them. The fixture gives each test its own UI world and Lua
 * state. A snippet records what happened in a global table, which the test then joins into one
 * string, so that a missing, extra or misplaced entry fails the comparison.
 */
#include <gmock/gmock.h>

#include "app/registries.h"
#include "engine/widgets/image.h"
#include "engine/widgets/ui_world.h"
#include "lua/lua_script.h"

using namespace Engine;
using testing::HasSubstr;

namespace {

/// The script state sees the registries' types.
struct Registered {
    Registered() { Zentho::App::InstallRegistries(); }
};

struct EventScripts : testing::Test {
    // Must stay the first member: members are constructed in this order, so the types are
    // registered before the world and the Lua state are made.
    Registered registered;
    UiWorld world;
    LuaScript lua;
};

TEST_F(EventScripts, AScriptsPressReachesItsRelayEntryThroughTheInputSourceAndTheTester) {
    const auto image = world.Widget<UI::Image>({0, 0, 100, 100});
    lua.Set("image", image->gameObject());
    lua.Set("canvas", world.canvas->gameObject());
    // `heard` has to be a global for the later `Eval` to find it. The comparison goes through
    // `tostring` because `table.concat` refuses booleans.
    lua.Run(R"(
        local Events = Engine.EventSystems
        canvas:AddComponent(Events.GraphicHitTester)
        source = canvas:AddComponent(Events.MouseTouchInputSource)
        local entry = Events.EventRelayEntry.New()
        entry.eventID = Events.EventRelayKind.PointerDown
        heard = {}
        entry.callback = entry.callback + function(event)
            local hit = event.pointerCurrentRaycast
            heard[#heard + 1] = table.concat({hit.gameObject.name, hit.module.gameObject.name, event.position.x,
                                              tostring(Events.InputSource.current == source)}, " ")
        end
        image:AddComponent(Events.EventRelay).triggers = {entry})");
    // The image covers x from 0 to 100, so the press at 40 hits it and the one at 140 misses. A
    // single entry in `heard` proves both.
    world.hands.Click({40, 60});
    world.hands.Click({140, 60});
    EXPECT_EQ(lua.Eval<std::string>("table.concat(heard, ' | ')"), "Image Canvas 40 true");
}

TEST_F(EventScripts, AUIEventRaisesWhatScriptsAddAndSkipsWhatAListenerRemoves) {
    lua.Run(R"(
        local event = Engine.Events.UIEvent_float.New()
        seen = {}
        local function a(x) seen[#seen + 1] = "a" .. x end
        local function b(x)
            seen[#seen + 1] = "b" .. x
            event:RemoveListener(a)
        end
        event:AddListener(a)
        event:AddListener(b)
        event:AddListener(a)
        seen[#seen + 1] = event:GetListenerCount()
        for x = 1, 3 do event:Invoke(x) end
        event.listeners = event.listeners + a - b
        event:Invoke(4)
        seen[#seen + 1] = event:GetListenerCount()
        event:RemoveAllListeners()
        event:Invoke(5)
        seen[#seen + 1] = event:GetListenerCount()
        local click = Engine.Events.UIEvent.New()
        click:AddListener(function() seen[#seen + 1] = "click" end)
        click:Invoke())");
    // The list starts as a, b, a. In round 1, `b` removes the last `a`, which is skipped although
    // the round has already begun; a, b is left. Round 2 removes the other `a`, and in round 3 the
    // removal finds nothing and does no harm. Adding `a` and subtracting `b` then leaves one
    // listener for round 4, and round 5 has none.
    EXPECT_EQ(lua.Eval<std::string>("table.concat(seen, ' ')"), "3 a1 b1 a2 b2 b3 a4 1 0 click");
    // A missing argument, a listener that is no function and the creation of the base type must
    // each raise an error; the wording is left open.
    for (const char* wrong : {"Engine.Events.UIEvent_bool.New():Invoke()", "Engine.Events.UIEvent.New():AddListener(1)",
                              "Engine.Events.UIEventBase.New()"}) {
        EXPECT_THAT(lua.ErrorOf(wrong), testing::Not(testing::IsEmpty())) << wrong;
    }
}

TEST_F(EventScripts, TheInjectionStationPatchesAMethodForScriptsUntilRestored) {
    lua.Run(R"(
        local Station, InjectType = Binding.InjectionStation, Binding.InjectType
        local object = Engine.GameObject.New("Lamp")
        log = {}
        local function note(text) return function(self) log[#log + 1] = text .. " " .. tostring(self.activeSelf) end end
        Station.Inject(Engine.GameObject, "SetActive", InjectType.Before, note("before"))
        object:SetActive(false)
        Station.Inject(Engine.GameObject, "SetActive", InjectType.After, note("after"))
        object:SetActive(true)
        Scripting.InjectionStation.Restore(Engine.GameObject, "SetActive")
        object:SetActive(false)
        log[#log + 1] = tostring(object.activeSelf)

        Station.Inject(Engine.GameObject, "AddComponent", InjectType.After, function() return "lost" end)
        log[#log + 1] = tostring(object:AddComponent(Engine.BoxCollider) ~= "lost")
        Station.Inject(Engine.GameObject, "AddComponent", Scripting.InjectType.Replace, function(_, type) return type end)
        log[#log + 1] = tostring(object:AddComponent(Engine.BoxCollider) == Engine.BoxCollider)
        Station.Restore(Engine.GameObject, "AddComponent"))");
    // Before sees the old state and After the new one, and both stay in place until `Restore`
    // clears them together, so the third `SetActive` logs nothing. For `AddComponent`, After's
    // "lost" does not reach the caller, while Replace's return value does. The mix of `Binding`
    // and `Scripting` shows that both names lead to the same station.
    EXPECT_EQ(lua.Eval<std::string>("table.concat(log, ' ')"), "before true before false after true false true true");

    // The number 3 is refused as an `InjectType`, not converted. The last case leaves its failing
    // patch on `SetActive`, so a case that calls this method should go before it.
    const std::pair<const char*, const char*> errors[] = {
        {"Binding.InjectionStation.Inject(Engine.GameObject, 'Nothing', Binding.InjectType.After, print)", "no member"},
        {"Binding.InjectionStation.Inject(Engine.GameObject, 'SetActive', Binding.InjectType.After, 1)",
         "expected a function"},
        {"Binding.InjectionStation.Inject(Engine.GameObject, 'SetActive', 3, print)", "InjectType"},
        {R"(Binding.InjectionStation.Inject(Engine.GameObject, 'SetActive', Binding.InjectType.After,
                                            function() error("the patch failed") end)
            Engine.GameObject.New('Other'):SetActive(true))",
         "the patch failed"},
    };
    for (const auto& [code, message] : errors) EXPECT_THAT(lua.ErrorOf(code), HasSubstr(message)) << code;
}

}  // namespace
