/*
 * Covers how sequences name their actors. Slots are numbers from the protocol's enumerations; the
 * helper turns them into text keys, and the bridge maps those keys to transforms, creating objects
 * for hook keys as needed. Slots set directly on the bridge stay in its lists until its first
 * initialisation moves them to their keys. The tests go from the pure conversion of names to the
 * life of the bridge, including who owns the objects it made.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "sequencer/proto_helper.h"
#include "sequencer_fixture.h"
#include "support/captured_log.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(BindingKeys, FollowFromTheSlotNames) {
    // The type decides which of the two slot numbers is read, and the other one is left at 0.
    struct Case {
        int type, relative, absolute;
        const char* key;
    };
    // The first target and hook have no number in their names but count as 0, hence "_TARGET_0".
    // Absolute targets get a prefix of their own, so they do not share a key with relative ones. A
    // number without a slot gives an empty key, as do WORLD_ABSOLUTE and the point slots.
    for (const Case test : {
             Case{RELATIVE, SOURCE, 0, "SOURCE"},
             Case{RELATIVE, TARGET, 0, "_TARGET_0"},
             Case{RELATIVE, WORLD, 0, "WORLD"},
             Case{RELATIVE, TARGET_12, 0, "_TARGET_12"},
             Case{RELATIVE, HOOK, 0, "_HOOK_0"},
             Case{RELATIVE, HOOK_3, 0, "_HOOK_3"},
             Case{RELATIVE, HOOK_99, 0, "_HOOK_99"},
             Case{RELATIVE, 500, 0, ""},
             Case{ABSOLUTE, 0, SOURCE_ABSOLUTE, "SOURCE_ABSOLUTE"},
             Case{ABSOLUTE, 0, TARGET_ABSOLUTE, "_ABSOLUTE_TARGET_0"},
             Case{ABSOLUTE, 0, TARGET_7_ABSOLUTE, "_ABSOLUTE_TARGET_7"},
             Case{ABSOLUTE, 0, TARGET_GROUP_CENTER_ABSOLUTE, "TARGET_GROUP_CENTER"},
             Case{ABSOLUTE, 0, WORLD_ABSOLUTE, ""},
             Case{ABSOLUTE, 0, POINT_3_ABSOLUTE, ""},
         }) {
        EXPECT_EQ(FProtoHelper::GetBindingName(test.type, test.relative, test.absolute, 0), test.key)
            << test.type << " " << test.relative << " " << test.absolute;
    }
    // The last argument is the repeat index: -1 means no repeat and adds nothing, while index 0
    // adds "@1", so the suffix is one more than the index.
    EXPECT_EQ(FProtoHelper::GetBindingName("_TARGET", 2, -1), "_TARGET_2");
    EXPECT_EQ(FProtoHelper::GetBindingName("_TARGET", 2, 0), "_TARGET_2@1");
}

// Each key found is logged, also an empty one; a point slot, which has no key, is an error.
TEST(BindingKeys, AreLoggedAndPointSlotsHaveNone) {
    CapturedLog log;
    EXPECT_EQ(FProtoHelper::GetBindingName(RELATIVE, TARGET, 0, 0), "_TARGET_0");
    EXPECT_EQ(FProtoHelper::GetBindingName(ABSOLUTE, 0, WORLD_ABSOLUTE, 0), "");
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(FProtoHelper::GetBindingName(POINT, 0, 0, POINT_0), "");
    EXPECT_THAT(log.Errors(), ElementsAre("POINT_0"));
    // Three lookups leave three entries, two of them empty. The point slot is logged here as well
    // as being an error.
    EXPECT_THAT(log.Infos(), ElementsAre("_TARGET_0", "", ""));
}

TEST(BindingKeys, RepeatCopiesMoveTargetsAndHooks) {
    SequencerWorld world;
    struct Case {
        int slot, offset, repeatIndex, result;
    };
    // The results fit the slot's number + 10 + repeat index × offset, where an offset of 0 counts
    // as 10. TARGET with offset 2 and index 1 gives 0 + 10 + 2 = 12, and HOOK_2 with offset 0 and
    // index 1 gives 2 + 10 + 10 = 22. WORLD is not numbered and stays as it is.
    for (const Case test :
         {Case{TARGET, 0, 0, TARGET_10}, Case{TARGET_1, 0, 0, TARGET_11}, Case{TARGET, 2, 1, TARGET_12},
          Case{HOOK, 5, 0, HOOK_10}, Case{HOOK_2, 0, 1, HOOK_22}, Case{WORLD, 3, 1, WORLD}}) {
        world.sequence->RelativeBindingRepeatOffset = test.offset;
        EXPECT_EQ(FProtoHelper::GetRelativeBindingRepeatChecked(world.sequence, test.slot, 0, test.repeatIndex),
                  test.result)
            << test.slot;
    }
    world.sequence->AbsoluteBindingRepeatOffset = 0;
    EXPECT_EQ(FProtoHelper::GetAbsoluteBindingRepeatChecked(world.sequence, TARGET_ABSOLUTE, 0, 0), TARGET_10_ABSOLUTE);
    EXPECT_EQ(FProtoHelper::GetAbsoluteBindingRepeatChecked(world.sequence, SOURCE_GROUP_CENTER_ABSOLUTE, 0, 0),
              SOURCE_GROUP_CENTER_ABSOLUTE);
    // A key given as text is not renumbered but gets the suffix, again one more than the index.
    EXPECT_EQ(FProtoHelper::GetBindingRepeatChecked(world.sequence, "SOURCE", 0, 1), "SOURCE@2");
}

TEST(BindingKeys, ColourChannelsConvertBothWays) {
    PColour colour;
    colour.set_r(128);
    // 128 / 255 is about 0.502. In the other direction 0.5 × 255 = 127.5 is rounded up to 128, so
    // a cut-off fraction would show as 127.
    EXPECT_NEAR(FProtoHelper::PColour2Color(colour).r, 0.502f, 0.001f);
    EXPECT_EQ(FProtoHelper::Color2PColour({0.5f, 1, 0, 0.3f}).r(), 128u);
    EXPECT_EQ(FProtoHelper::Color2PColour({0.5f, 1, 0, 0.3f}).g(), 255u);
}

TEST(Bridge, KnowsKeysCreatesHooksAndCountsNumberedKeys) {
    SequencerWorld world;
    auto& bridge = *world.bridge;
    // The empty key is never entered, not even by a lookup.
    EXPECT_FALSE(bridge.GetBinding("", true));
    EXPECT_FALSE(bridge.BindingDict.contains(""));

    // Looking up an unknown target finds nothing but still enters its key, and the next check
    // counts on from that.
    EXPECT_FALSE(bridge.GetBinding("_TARGET_4", false));
    EXPECT_TRUE(bridge.BindingDict.contains("_TARGET_4"));
    bridge.SetBinding("_TARGET_1@1", world.NewObject("copy")->transform());
    // Counting goes on after the highest number present, 4, so three new keys are 5, 6 and 7. The
    // key with the "@1" suffix must not disturb this.
    bridge.AddTargetBinding(3);
    for (const char* key : {"_TARGET_5", "_TARGET_6", "_TARGET_7"})
        EXPECT_TRUE(bridge.BindingDict.contains(key)) << key;
    EXPECT_FALSE(bridge.BindingDict.contains("_TARGET_8"));
    // An excessive count is refused before the first key is added, as the missing "_HOOK_0" shows.
    EXPECT_THROW(bridge.AddHookBinding(2'000'000'000), std::out_of_range);
    EXPECT_FALSE(bridge.BindingDict.contains("_HOOK_0"));

    // Unlike a target, a hook is created on demand, as an object named after its key.
    const auto hook = bridge.GetBinding("_HOOK_0", false);
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->gameObject()->name(), "_HOOK_0");
    const auto target = world.NewObject("target")->transform();
    bridge.SetBinding("_TARGET_0", target);

    // Clear destroys the hook that the bridge made itself and removes its key, but keeps the
    // target that was bound from outside.
    bridge.Clear();
    world.Step();
    EXPECT_FALSE(hook);
    EXPECT_FALSE(bridge.BindingDict.contains("_HOOK_0"));
    EXPECT_EQ(bridge.GetBinding("_TARGET_0", false), target);
}

TEST(Bridge, FirstInitialisationMovesSlotActorsToTheirKeys) {
    SequencerWorld world;
    auto bridge = world.NewObject("Slots")->AddComponent<FSequenceBridge>();
    const auto third = world.NewObject("third")->transform();
    bridge->SetRelative(TARGET_3, third);
    bridge->SetAbsolute(WORLD_ABSOLUTE, world.NewObject("world")->transform());
    // Null arguments are accepted. The slots are emptied once their actors have moved, so the keys
    // are the only place left to find them, and the fixed keys are entered even where nobody is
    // bound.
    bridge->InitBridge(nullptr, nullptr);
    EXPECT_EQ(bridge->GetBinding("_TARGET_3", false), third);
    EXPECT_FALSE(bridge->RelativeList[TARGET_3]);
    EXPECT_FALSE(bridge->AbsoluteList[WORLD_ABSOLUTE]);
    for (const char* key : {"WORLD", "CAMERA", "SOURCE", "SOURCE_ABSOLUTE"})
        EXPECT_TRUE(bridge->BindingDict.contains(key));

    const auto world2 = world.NewObject("later world")->transform();
    // A later call replaces the world but keeps bindings that were made before.
    bridge->InitBridge(world2, nullptr);
    EXPECT_EQ(bridge->GetBinding("WORLD", false), world2);
    EXPECT_EQ(bridge->GetBinding("_TARGET_3", false), third);
    EXPECT_THROW(bridge->SetRelative(500, third), std::out_of_range);
    // Reading an absolute slot number that does not exist gives the same transform as the relative
    // world slot, while setting an unknown relative slot throws.
    EXPECT_EQ(bridge->GetAbsolute(900, ""), bridge->GetRelative(WORLD, ""));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// The string forms name slots, by their enumeration member or their number, and leave the keys alone.
TEST(Bridge, StringFormsNameSlots) {
    SequencerWorld world;
    auto bridge = world.NewObject("Slots")->AddComponent<FSequenceBridge>();
    const auto actor = world.NewObject("actor")->transform();
    bridge->SetRelative("TARGET_2", actor);
    // Slot 7 is TARGET_2_ABSOLUTE, under which the actor is read back by name further down.
    bridge->SetAbsolute("7", actor);
    bridge->SetPoint("POINT_1", {1, 2, 3});
    // Names must match exactly, with case and underscore. Anything else is ignored when setting
    // and reads as null or as a zero vector.
    for (const char* ignored : {"target_2", "TARGET 2", "", "nothing"}) {
        bridge->SetRelative(ignored, actor);
        bridge->SetPoint(ignored, {9, 9, 9});
        EXPECT_FALSE(bridge->GetRelative(ignored)) << ignored;
        EXPECT_FALSE(bridge->GetAbsolute(ignored)) << ignored;
        EXPECT_EQ(bridge->GetPoint(ignored), Engine::Vector3(0)) << ignored;
    }
    EXPECT_EQ(bridge->RelativeList[TARGET_2], actor);
    EXPECT_EQ(bridge->GetRelative("TARGET_2"), actor);
    EXPECT_EQ(bridge->GetRelative("3"), nullptr);
    EXPECT_EQ(bridge->GetAbsolute("TARGET_2_ABSOLUTE"), actor);
    EXPECT_EQ(bridge->GetPoint("POINT_1"), Engine::Vector3(1, 2, 3));
    EXPECT_FALSE(bridge->BindingDict.contains("TARGET_2"));
    // A text that is a number is taken as a slot, so one out of range throws where an unknown name
    // would be ignored.
    EXPECT_THROW(bridge->SetRelative("500", actor), std::out_of_range);

    // No transform changes no slot; the world of the pair becomes the parent of hooks made for keys.
    bridge->SetRelative(TARGET_2, nullptr);
    bridge->SetAbsolute(TARGET_2_ABSOLUTE, nullptr);
    EXPECT_EQ(bridge->RelativeList[TARGET_2], actor);
    EXPECT_EQ(bridge->AbsoluteList[TARGET_2_ABSOLUTE], actor);
    const auto stage = world.NewObject("stage")->transform();
    bridge->SetRelative(stage, nullptr);
    EXPECT_EQ(bridge->GetRelative(WORLD, ""), stage);
    EXPECT_EQ(bridge->GetBinding("_HOOK_0", false)->parent(), stage);
}

// Outside the game, objects made for keys go at once, also those that nobody binds any more.
TEST(Bridge, TheAuthoringToolLetsGoOfUnboundObjectsAtOnce) {
    SequencerWorld world;
    auto bridge = world.NewObject("Slots")->AddComponent<FSequenceBridge>();
    const auto kept = bridge->GetBinding("_HOOK_0", false);
    const auto dropped = bridge->GetBinding("_HOOK_1", false);
    // From here no step is run, so an object that is gone must have been destroyed within the call
    // itself.
    Engine::Application::isPlaying = false;
    // Unbinding leaves the object of "_HOOK_1" without a key. The refresh removes it, while the
    // hook that is still bound survives until Clear.
    bridge->SetBinding("_HOOK_1", nullptr);
    bridge->RefreshBinding(0);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    for (const char* key : {"WORLD", "CAMERA", "SOURCE"}) EXPECT_TRUE(bridge->BindingDict.contains(key)) << key;
    bridge->Clear();
    EXPECT_FALSE(kept);
    Engine::Application::isPlaying = true;
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Ravo::Testing
