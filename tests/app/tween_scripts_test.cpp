/*
 * Runs Lua scripts in a booted world, steps the clock and reads the results back as text, then
 * tallies the registered entries of the tweening modules by kind. The Lua globals shown and calls
 * carry state from one RunScript call to the next, because locals end with their chunk.
 */
#include <map>

#include <gmock/gmock.h>

#include "app/booted_world.h"

namespace {

TEST(TweenScripts, TweenAnyValueThroughGettersAndSettersAndChainThem) {
    BootedWorld world;
    world.RunScript(R"(
        local Tweening = Motion.Tweening
        local Core = Tweening.Core
        shown = {number = 0, count = 3, label = "", rect = Engine.Rect.New(0, 0, 10, 10)}
        local holder = {factor = 2}
        function holder.set(self, value) shown.number = value * self.factor end
        local number = Tweening.Tweens.To(Core.Getter_float(function() return 0 end), Core.Setter_float(holder.set, holder), 5, 1)
        number.ease = Tweening.Easing.Linear
        local count = Tweening.Tweens.ToInt(function() return shown.count end, function(value) shown.count = value end, 8, 1)
        count.ease = Tweening.Easing.Linear
        local label = Tweening.Tweens.To(Core.Getter_string(function() return shown.label end),
            Core.Setter_string(function(value) shown.label = value end), "Ready", 0.5)
        local rect = Tweening.Tweens.To(function() return shown.rect end, function(value) shown.rect = value end,
            Engine.Rect.New(10, 0, 10, 20), 0.5)
        calls = {}
        local chain = Tweening.Tweens.Chain()
        chain:Append(label)
        chain:AppendCallback(function() calls[#calls + 1] = shown.label end)
        chain:Append(rect)
        chain.onComplete = function() calls[#calls + 1] = "done" end
    )");
    world.Run(std::chrono::milliseconds(500));
    // Halfway through the linear second, the first tween stands at 2.5, which holder.set doubles
    // to 5. The count runs from 3 to 8 and stands at 5.5, which arrives as the whole number 6.
    EXPECT_EQ(world.RunScript("return shown.number, shown.count, shown.label"), "5 6 Ready");
    world.Run(std::chrono::seconds(1));
    EXPECT_EQ(world.RunScript("return shown.number, shown.count, shown.rect.x, shown.rect.height"), "10 8 10 20");
    // The callback sits between label and rect, so it must see the finished text and run before
    // onComplete.
    EXPECT_EQ(world.RunScript("return table.concat(calls, ' ')"), "Ready done");
    // Finished tweens and chains have to leave the manager by themselves.
    EXPECT_EQ(world.RunScript("return Motion.Tweening.Tweens.instance.count"), "0");
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

TEST(TweenScripts, TheTweeningModulesHoldTheirKindsOfEntry) {
    Zentho::App::InstallRegistries();
    std::map<std::string, std::map<std::string_view, int>> kinds;
    for (const Zentho::App::ScriptModule& module : Zentho::App::ScriptModules()) {
        // The prefix also matches submodules such as Core, which get a tally of their own.
        if (!module.path.starts_with("Motion.Tweening")) continue;
        for (const Scripting::Binding* entry : module.entries) ++kinds[module.path][Zentho::App::KindOf(*entry)];
    }
    using Kinds = std::map<std::string_view, int>;
    EXPECT_EQ(kinds["Motion.Tweening"],
              (Kinds{{"class", 5}, {"enumeration", 7}, {"static library", 4}, {"constructor", 1}}));
    EXPECT_EQ(kinds["Motion.Tweening.Core"], (Kinds{{"class", 1}, {"enumeration", 1}, {"constructor", 26}}));
}

}  // namespace
