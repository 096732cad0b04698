/*
 * Runs Lua snippets against the sequencer's script bindings and checks, from C++, what they leave
 * behind. A test builds a `SequencerWorld`, hands values or asset bytes to the script side, runs a
 * script that stores its results in Lua globals, and reads those back with `Eval`. Failures inside
 * a script are read as text through `ErrorOf` or `pcall`. The adapter's hooks, provider and
 * settings are static, so they must be set before the script that relies on them runs.
 */
#include <gmock/gmock.h>

#include "lua/lua_script.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Serves sequence files from memory.
class FilesInMemory final : public ISequenceAsset {
public:
    std::map<std::string, Engine::Bytes> files;

    // The key is the full name with its extension: a script that asks for "volley" is served
    // "volley.dat". An absent name gives an empty optional, which the script sees as an error that
    // names the file.
    std::optional<Engine::Bytes> GetBytes(const std::string& name) override {
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    void RecycleObject(Engine::Ref<Engine::Object>) override {}
    void RecycleAll() override {}
};

// Thirty frames at 30 frames a second last one second. The hit starts at frame 3, and with an
// interval of 5 the repeat copies start 5 and 10 frames later, so their hits fall at frames 8 and
// 13, well inside the length.
constexpr const char* kVolley = R"(
file_name: "volley" length: 30 frame_rate: 30
timelines { index: 0 relative_binding: HOOK repeat_type: REPEAT_FROM_OFFSET repeat_interval: 5
  tracks { index: 0 event_type: "Ravo.FHitEvent" enable: true
    events { index: 0 start: 3 hit_event { dmg: 10 weight: 1 } } } }
)";

TEST(Script, BuildsPlaysAndHearsEveryHitOfTheRepeatCopies) {
    SequencerWorld world;
    auto files = std::make_shared<FilesInMemory>();
    files->files["volley.dat"] = CompileSequenceText(kVolley);
    // A length-delimited field 1 that announces 16 bytes, followed by only one.
    files->files["broken.dat"] = {0x0a, 0x10, 'x'};
    FSequenceAdapter::Construct(files);
    // Declared after the world, so it is destroyed first and its globals let go of engine objects
    // while the world still exists.
    LuaScript lua;
    // The handlers are joined on with `+` and assigned back. They have to be in place before
    // `Play`, or early hits would be missed.
    lua.Run(R"(
        local Adapter = Ravo.FSequenceAdapter
        hits, ended = {}, 0
        Adapter.OnEventTrigger = Adapter.OnEventTrigger + function(event)
            table.insert(hits, event.BindingName .. " " .. event.RepeatIndex .. " " .. event.Damage)
        end
        Adapter.OnSequenceFinish = Adapter.OnSequenceFinish + function() ended = ended + 1 end
        local stage = Engine.GameObject.New("Stage")
        bridge = stage:AddComponent(Ravo.FSequenceBridge)
        sequence = Adapter.CreateSequence(3, stage, bridge, "volley", 2, true)
        sequence:Play()
    )");
    const auto sequence = lua.Eval<Engine::Ref<FSequence>>("sequence");
    ASSERT_EQ(sequence->Timelines().size(), 3u);
    // A repeat count of 2 gives the original and two copies, already built before the first step.
    // The last copy is shifted by 2 * 5 = 10 frames.
    EXPECT_EQ(sequence->Timelines()[2]->startOffset, 10);
    world.Run(1.5s);
    EXPECT_THAT(lua.Eval<std::vector<std::string>>("hits"),
                ElementsAre("SOURCE 0 10", "SOURCE@1 1 10", "SOURCE@2 2 10"));
    EXPECT_EQ(lua.Eval<int>("ended"), 1);
    // The same reference was dereferenced above, so a false value here means the sequence object
    // went away during the run.
    EXPECT_FALSE(sequence);

    EXPECT_THAT(
        lua.ErrorOf(R"(Ravo.FSequenceAdapter.CreateSequence(1, Engine.GameObject.New("x"), nil, "broken", 0, false))"),
        HasSubstr("broken.dat"));
    EXPECT_THAT(
        lua.ErrorOf(R"(Ravo.FSequenceAdapter.CreateSequence(1, Engine.GameObject.New("y"), nil, "nothing", 0, false))"),
        HasSubstr("nothing.dat"));
}

TEST(Script, MakeAnAdapterSetItsPathHookAndFindTheEditorListOperationsLeaveTheTimelines) {
    SequencerWorld world;
    const auto second = FTimeline::Create(FTimeline::DEFAULT_COLOR);
    world.sequence->Add(second);
    LuaScript lua;
    lua.Set("sequence", world.sequence);
    lua.Set("second", second);
    // `second` sits at index 1. Neither `Switch` to 0 nor `RemoveAllTimeline` may change the list,
    // so the order and the id checked below are the ones from before the script.
    lua.Run(R"(
        local Adapter = Ravo.FSequenceAdapter
        adapter = Adapter.New()
        Adapter.OnAssetPathHook = function(path) return "Art/" .. path end
        sequence:Switch(second, 0)
        sequence:RemoveAllTimeline()
    )");
    EXPECT_TRUE(lua.Eval<bool>("adapter ~= nil"));
    EXPECT_EQ(lua.Eval<std::string>("Ravo.FSequenceAdapter.SETTINGS_NAME .. Ravo.FSequenceAdapter.EXTENSION"),
              FSequenceAdapter::GetSettingsFileName());
    // Checked before the call because calling an empty function would throw.
    ASSERT_TRUE(FSequenceAdapter::OnAssetPathHook);
    EXPECT_EQ(FSequenceAdapter::OnAssetPathHook("hit.prefab"), "Art/hit.prefab");
    EXPECT_THAT(world.sequence->Timelines(), ElementsAre(world.timeline, second));
    EXPECT_EQ(second->GetId(), 1);
}

TEST(Script, SeesTheSlotNamesHitKindsBindingKeysAndCurves) {
    SequencerWorld world;
    PSettings settings;
    settings.add_animator_triggers("Idle");
    settings.add_animator_triggers("Run");
    FSequenceAdapter::SetSettings(settings);
    LuaScript lua;
    lua.Run(R"(
        local Helper = Ravo.FProtoHelper
        seen = table.concat({
            tostring(Ravo.PRelativeBinding.HOOK == Ravo.PRelativeBinding.IntToEnum(4)),
            tostring(Ravo.PAbsoluteBinding.TARGET_2_ABSOLUTE == Ravo.PAbsoluteBinding.IntToEnum(7)),
            tostring(Ravo.PHitType.FLOAT_HIT == Ravo.PHitType.IntToEnum(1)),
            Helper.GetBindingName(0, 1, 0, 0), Helper.GetBindingName(1, 0, 7, 0), Helper.GetBindingName("_TARGET", 2, 0),
            Helper.GetAnimatorTrigger(1), Ravo.FEasing.EaseInQuad(0, 1, 0.5), Ravo.FEasing.Clerp(350, 10, 0.5),
            tostring(Ravo.FSequenceAdapter.LoadAudioClip("none") == nil),
            Helper.GetRelativeBindingRepeatChecked(nil, 6, 0, 1), Helper.GetBindingRepeatChecked(nil, "SOURCE", 0, 1)}, " ")
        ok, failure = pcall(Helper.GetAnimatorTrigger, 5)
    )");
    // `EaseInQuad` at 0.5 is 0.5 * 0.5 = 0.25. `Clerp` from 350 to 10 takes the short way through
    // 360: 350 + 20 * 0.5 = 360. Trigger indices count from zero, so 1 is "Run", and 5 is past the
    // two names set above.
    EXPECT_EQ(lua.Eval<std::string>("seen"),
              "true true true _TARGET_0 _ABSOLUTE_TARGET_2 _TARGET_2@1 Run 0.25 360 true 125 SOURCE@2");
    EXPECT_FALSE(lua.Eval<bool>("ok"));
    EXPECT_THAT(lua.Eval<std::string>("tostring(failure)"), HasSubstr("no animator trigger 5"));
}

}  // namespace
}  // namespace Ravo::Testing
