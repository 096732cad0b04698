/*
 * Builds sequences from text and checks the tree of timelines, tracks and events that
 * FSequenceAdapter makes of them, what they encode back to, and what remains after a failed build.
 * FromText sends its text through protoc and reads the resulting bytes; SequenceText parses in
 * process and accepts messages with required fields missing. Tests that build use a SequencerWorld
 * for the scene, bridge and log. The authoring checks depend on the process-wide
 * Engine::Application::isPlaying flag, which the Authoring guard turns off for a scope.
 */
#include <climits>

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "engine/core/application.h"
#include "engine/scene/scene_manager.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/events/control_events.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/transform_events.h"
#include "sequencer/proto_helper.h"
#include "sequencer/track_types.h"
#include "sequencer/transform_track.h"
#include "sequencer_fixture.h"
#include "support/run_tool.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The event class that reads each payload of an event, fields 5 to 23.
constexpr const char* kPayloadClasses[] = {
    "Ravo.FPlayAnimationEvent", "Ravo.FTweenPositionEvent", "Ravo.FTweenRotationEvent",
    "Ravo.FTweenScaleEvent",    "Ravo.FLookAtEvent",        "Ravo.FAnchorEvent",
    "Ravo.FSetActiveEvent",     "Ravo.FSetParentEvent",     "Ravo.FPlayParticleEvent",
    "Ravo.FPlayAudioEvent",     "Ravo.FHitEvent",           "Ravo.FTimescaleEvent",
    "Ravo.FGhostShadowEvent",   "Ravo.FPhysics2DEvent",     "Ravo.FShakeEvent",
    "Ravo.FSyncTransformEvent", "Ravo.FSkeletonBoneEvent",  "Ravo.FSkeletonAnimationEvent",
    "Ravo.FMaskEvent",
};

// The text goes to a temporary folder, protoc encodes it against the schema in the source folder,
// and its binary output is decoded again, so a test starts from bytes in wire format. The command
// names sequence.txt without a folder and so relies on running inside the temporary one.
PSequence FromText(const std::string& text) {
    const TempFolder folder;
    const auto source = SourceFolder() / "src";
    folder.Write("sequence.txt", text);
    const std::string bytes =
        RunTool(folder, fmt::format("protoc --encode=Ravo.PSequence -I '{}' '{}' < sequence.txt 2>/dev/null",
                                    source.string(), (source / "sequencer/data/sequence.proto").string()));
    return ReadMessage<PSequence>({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// The first timeline has a track whose event class does not exist and a hit of zero duration. The
// second has a repeat rule and an event without a payload, which still becomes a hit because the
// class is stored on the track.
constexpr const char* kSkill = R"(
file_name: "skill" length: 90 frame_rate: 30 default_speed: 2
timelines {
  index: 0 name: "Caster" relative_binding: SOURCE
  tracks { index: 0 name: "move" event_type: "Ravo.FTweenPositionEvent" enable: true
    events { index: 0 start: 0 duration: 10 transform_position_event { easing_type: 0 to_point { offset { x: 1 } offset_normalize_type: FIXED } } } }
  tracks { index: 1 name: "nobody knows" event_type: "Ravo.FNoSuchEvent" enable: true }
  tracks { index: 2 event_type: "Ravo.FHitEvent" enable: true events { index: 0 start: 12 duration: 0 hit_event { dmg: 40 } } }
}
timelines {
  index: 1 name: "Bolt" relative_binding: HOOK repeat_type: REPEAT_TO_END repeat_interval: 30
  tracks { index: 0 event_type: "Ravo.FHitEvent" enable: true events { index: 0 start: 20 duration: 0 } }
}
)";

TEST(Build, TracksAndEventsAreFoundByTheirStoredClassNames) {
    SequencerWorld world;
    // The 0 asks for no repeat copies, so just the two stored timelines are built although the
    // second has a repeat rule.
    auto sequence = FSequenceAdapter::CreateSequence(7, world.NewObject("Skill"), world.bridge, "skill",
                                                     FromText(kSkill), 0, false);
    EXPECT_EQ(sequence->Id, 7);
    EXPECT_EQ(sequence->FileName(), "skill");
    EXPECT_EQ(sequence->Speed(), 1);
    EXPECT_EQ(sequence->defaultSpeed, 2);
    ASSERT_EQ(sequence->Timelines().size(), 2u);
    const auto caster = sequence->Timelines()[0];
    EXPECT_EQ(caster->BindingName(), "SOURCE");
    // Three tracks are stored, but Ravo.FNoSuchEvent names no class, so that track is dropped
    // without failing the build. Later tracks move up: the hit track stored with index 2 is found
    // at Tracks()[1].
    ASSERT_EQ(caster->Tracks().size(), 2u);
    const auto move = caster->Tracks()[0];
    // The text gives no track_type, so the track class follows from the event class.
    EXPECT_TRUE(move.As<FTransformTrack>());
    EXPECT_EQ(move->gameObject()->name(), "move");
    EXPECT_EQ(move->Events()[0]->gameObject()->name(), "Ravo.FTweenPositionEvent");
    const auto hit = caster->Tracks()[1]->Events()[0].As<FHitEvent>();
    ASSERT_TRUE(hit);
    // A stored duration of 0 is kept, 12 + 0 = 12, whereas FEvent::Create widens the same empty
    // range by one frame, as the {12, 13} below shows.
    EXPECT_EQ(hit->GetFrameRange(), (FrameRange{12, 12}));
    EXPECT_EQ(hit->Damage, 40);
    EXPECT_EQ(FEvent::Create(Engine::TypeOf<FHitEvent>(), {12, 12})->GetFrameRange(), (FrameRange{12, 13}));
    EXPECT_EQ(sequence->Timelines()[1]->BindingName(), "_HOOK_0");
}

TEST(Build, EventClassesSayWhereTheAuthoringToolOffersThem) {
    RegisterSequencerTypes();
    EXPECT_EQ(EventMenu(Engine::TypeOf<FShakeEvent>()), "Special/Shake");
    EXPECT_EQ(EventMenu(Engine::TypeOf<FTweenPositionEvent>()), "Transform/Tween Position");
    EXPECT_EQ(EventMenu(Engine::TypeOf<FHitEvent>()), "Game/Hit");
    EXPECT_EQ(EventMenu(Engine::TypeOf<FCommentEvent>()), "");
}

TEST(Build, RepeatCopiesStartAlongTheIntervalAndAreBoundToTheirOwnKeys) {
    SequencerWorld world;
    auto sequence = FSequenceAdapter::CreateSequence(1, world.NewObject("Skill"), world.bridge, "skill",
                                                     FromText(kSkill), 3, false);
    ASSERT_EQ(sequence->Timelines().size(), 5u);
    std::vector<std::string> copies;
    for (size_t i = 2; i < 5; ++i) {
        const auto copy = sequence->Timelines()[i];
        const auto hit = copy->Tracks()[0]->Events()[0].As<FHitEvent>();
        copies.push_back(fmt::format("{} {} {} {}", copy->gameObject()->name(), copy->startOffset, copy->BindingName(),
                                     hit->RepeatIndex));
    }
    // With an interval of 30 and 3 copies the offsets are 10, 20 and 30: the copies divide the
    // interval and the last one lands on its end. The copy number counts from 1 and appears both
    // in the binding key, as in _HOOK_0@1, and in RepeatIndex, so a copy can be bound apart from
    // its source.
    EXPECT_THAT(copies, ElementsAre("AUTO_GENERATE_BY_REPEAT 10 _HOOK_0@1 1", "AUTO_GENERATE_BY_REPEAT 20 _HOOK_0@2 2",
                                    "AUTO_GENERATE_BY_REPEAT 30 _HOOK_0@3 3"));
    // Encoding leaves the copies out, and the slots: the names say it all.
    const PSequence encoded = sequence->Encode();
    EXPECT_EQ(encoded.timelines_size(), 2);
    EXPECT_FALSE(encoded.timelines(1).has_relative_binding());
    EXPECT_EQ(encoded.timelines(1).binding_name(), "_HOOK_0");
    EXPECT_EQ(encoded.timelines(0).tracks(0).event_type(), "Ravo.FTweenPositionEvent");
    EXPECT_EQ(encoded.timelines(0).tracks(0).track_type(), "Ravo.FTransformTrack");
}

TEST(Build, TemplateTimelinesLendTheirTracks) {
    PSequence sequence = FromText(
        R"(file_name: "s" timelines { index: 0 name: "mine" start_offset: 4 override_by_template: true template_name: "base" })");
    PTimeline lent =
        FromText(R"(timelines { index: 0 name: "theirs" tracks { index: 0 name: "a" } tracks { index: 1 name: "b" } })")
            .timelines(0);
    // The lookup answers null for an unknown name. For a known one it returns a fresh copy, so
    // merging cannot change lent.
    const auto result = FProtoHelper::GetSequenceWithTemplateOverrideChecked(sequence, [&](const std::string& name) {
        return name == "base" ? std::make_shared<PTimeline>(lent) : nullptr;
    });
    ASSERT_EQ(result.timelines_size(), 1);
    EXPECT_EQ(result.timelines(0).name(), "mine");
    EXPECT_EQ(result.timelines(0).start_offset(), 4u);
    ASSERT_EQ(result.timelines(0).tracks_size(), 2);
    EXPECT_EQ(result.timelines(0).tracks(1).name(), "b");
}

// Stored frames are unsigned: those past the range of an int, and sums of them with offsets, stay at its limit rather
// than wrapping round to frames that play at once.
TEST(Build, FramesPastTheRangeOfAnIntStayAtItsLimit) {
    SequencerWorld world;
    // An int ends at 2147483647. The offset 4000000000, the start and duration of 4294967295 and
    // the interval 3000000000 are beyond it, while the start 2000000000 fits and passes the limit
    // only once an offset is added.
    auto sequence = FSequenceAdapter::CreateSequence(1, world.NewObject("Skill"), world.bridge, "far", FromText(R"(
file_name: "far" length: 90 frame_rate: 30
timelines {
  index: 0 name: "Late" relative_binding: SOURCE start_offset: 4000000000
  tracks { index: 0 event_type: "Ravo.FShakeEvent" enable: true
    events { index: 0 start: 4294967295 duration: 4294967295 } }
}
timelines {
  index: 1 name: "Copied" relative_binding: SOURCE repeat_type: REPEAT_FROM_OFFSET repeat_interval: 3000000000
  tracks { index: 0 event_type: "Ravo.FShakeEvent" enable: true events { index: 0 start: 2000000000 duration: 10 } }
})"),
                                                     2, false);
    ASSERT_EQ(sequence->Timelines().size(), 4u);
    const auto& late = sequence->Timelines()[0];
    EXPECT_EQ(late->startOffset, INT_MAX);
    const auto event = late->Tracks()[0]->Events()[0];
    EXPECT_EQ(event->GetFrameRange(), (FrameRange{INT_MAX, INT_MAX}));
    EXPECT_EQ(event->StartFrame(), INT_MAX);
    EXPECT_EQ(sequence->Timelines()[2]->startOffset, INT_MAX);
    // The event's own end, 2000000000 + 10, still fits an int. The offset of the copies is what
    // carries it over, so here it is the sum that has to stop at the limit.
    EXPECT_EQ(sequence->Timelines()[3]->Tracks()[0]->Events()[0]->EndFrame(), INT_MAX);
    // The position is taken before playing. A start of 4294967295 wrapped to an int would be -1,
    // so the shake would be running from the first frame and would move the actor.
    const auto before = world.actor->transform()->localPosition();
    sequence->Play();
    world.Step(4);
    sequence->SetCurrentFrame(89);
    EXPECT_EQ(world.actor->transform()->localPosition(), before);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Build, AFileThatCannotBeHadIsAnErrorToTheCaller) {
    SequencerWorld world;
    FSequenceAdapter::Construct(nullptr);
    // This overload gets a file name instead of a message and has to load it. It throws when that
    // fails, whereas LoadEffect reports the failure through an empty result.
    EXPECT_THROW(FSequenceAdapter::CreateSequence(1, world.NewObject("x"), world.bridge, "missing", 0, false),
                 std::exception);
    EXPECT_FALSE(FSequenceAdapter::LoadEffect("anything"));
    EXPECT_EQ(FSequenceAdapter::GetSettingsFileName(), "SETTINGS.dat");
}

// Each payload of the file, under a track of the event class that reads it, decodes into its event and encodes
// back as it was stored: a payload field that its event reads into the wrong member, or writes from one, differs.
// Every value of the file differs from the others, so a swap shows.
TEST(Build, EveryEventClassReadsAndWritesItsWholePayload) {
    SequencerWorld world;
    const TempFolder folder;
    const auto source = SourceFolder() / "src";
    const std::string bytes =
        RunTool(folder, fmt::format("protoc --encode=Ravo.PSequence -I '{}' '{}' < '{}'", source.string(),
                                    (source / "sequencer/data/sequence.proto").string(),
                                    (SourceFolder() / "tests/sequencer/files/every_field.txt").string()));
    const auto stored = ReadMessage<PSequence>({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    const auto* descriptor = PEvent::descriptor();
    // Counted because a payload missing from the file would otherwise be skipped in silence; the
    // total at the end must be 23 - 5 + 1 = 19.
    int payloads = 0;
    for (const PEvent& event : stored.timelines(0).tracks(0).events()) {
        const auto* reflection = event.GetReflection();
        // A field number maps to its class by subtracting 5: field 5 is entry 0 and field 23 is
        // entry 18. A new payload field needs kPayloadClasses, this upper bound and the expected
        // total changed together.
        for (int number = 5; number <= 23; ++number) {
            const auto* field = descriptor->FindFieldByNumber(number);
            if (!reflection->HasField(event, field)) continue;
            ++payloads;
            SCOPED_TRACE(field->name());
            const std::string eventType = kPayloadClasses[number - 5];
            PTrack track;
            track.set_index(0);
            track.set_event_type(eventType);
            *track.add_events() = event;
            auto built = FTrack::Create(*Engine::FindType(eventType));
            world.timeline->Add(built);
            built->Decode(track);
            ASSERT_EQ(built->Events().size(), 1u);
            const PEvent encoded = built->Events()[0]->Encode();
            EXPECT_EQ(encoded.event_type(), eventType);
            // What the class writes is what it read; the slots that it does not write back are left out.
            google::protobuf::util::MessageDifferencer written;
            // PARTIAL ignores fields that are set only in the second message, which makes the
            // order of the Compare arguments matter: the encoded message comes first, so whatever
            // it writes must match the stored value.
            written.set_scope(google::protobuf::util::MessageDifferencer::PARTIAL);
            written.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
            std::string differences;
            written.ReportDifferencesToString(&differences);
            EXPECT_TRUE(written.Compare(reflection->GetMessage(encoded, field), reflection->GetMessage(event, field)))
                << differences;
        }
    }
    EXPECT_EQ(payloads, 19);
}

/// The names of the objects at the top of the scene.
std::vector<std::string> Roots() {
    // Names keep the scene's order, so comparing two snapshots finds added, lost and reordered
    // objects. Empty handles have no name to read.
    std::vector<std::string> names;
    for (const auto& root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root) names.push_back(root->name());
    return names;
}

TEST(Build, AStoredClassThatIsNoEventIsAnErrorAndNothingOfTheBuildStays) {
    const struct {
        const char* eventType;
        const char* failure;
    } cases[] = {
        {"Ravo.FSequenceBridge", "Ravo.FSequenceBridge does not inherit from FEvent"},
        {"Ravo.FEvent", "Ravo.FEvent does not inherit from FEvent"},
        // Abstract: no object of it can be made.
        {"Ravo.FRendererEvent", "Ravo.FRendererEvent"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.eventType);
        SequencerWorld world;
        // The first timeline is valid and the bad class sits in the second, so part of the tree
        // can already exist when the build fails.
        const std::string text = fmt::format(
            "file_name: \"bad\" timelines {{ index: 0 tracks {{ index: 0 event_type: \"Ravo.FHitEvent\" enable: true "
            "events {{ index: 0 start: 1 }} }} }} timelines {{ index: 1 tracks {{ index: 0 event_type: \"{}\" "
            "events {{ index: 0 start: 1 }} }} }}",
            each.eventType);
        const auto stage = world.NewObject("Stage");
        const auto before = Roots();
        try {
            FSequenceAdapter::CreateSequence(1, stage, world.bridge, "bad", FromText(text), 0, false);
            ADD_FAILURE() << "built";
        } catch (const std::exception& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr(each.failure));
        }
        // No world.Step runs between the failure and these checks, so the removal has to be
        // complete when the exception arrives, not put off to a later frame.
        EXPECT_EQ(Roots(), before);
        EXPECT_FALSE(stage->GetComponent<FSequence>());
        EXPECT_EQ(stage->transform()->childCount(), 0);
        // This overload makes its own child object under the given parent, so a failure must
        // remove that child too.
        EXPECT_THROW(FSequenceAdapter::CreateSequence(1, stage->transform(), "Child", FromText(text), 0, false),
                     std::exception);
        EXPECT_EQ(Roots(), before);
        EXPECT_EQ(stage->transform()->childCount(), 0);
    }
}

/// The authoring tool's view: outside the running game.
struct Authoring {
    // The destructor sets the flag to true and does not restore an earlier value, so a nested
    // guard would end the outer one's effect early.
    Authoring() { Engine::Application::isPlaying = false; }
    ~Authoring() { Engine::Application::isPlaying = true; }
};

/// Required numbers left out: the checks read nothing else.
PSequence SequenceText(const std::string& tracks) {
    PSequence sequence;
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    // The track named ok takes index 0, so tracks from the argument start at index 1. That is why
    // the expected messages say TrackIndex:1.
    EXPECT_TRUE(
        parser.ParseFromString("file_name: \"skill\" timelines { tracks { name: \"ok\" } " + tracks + " }", &sequence));
    return sequence;
}

TEST(Authoring, VerifyingNamesTheFirstTrackOrEventThatCannotPlay) {
    // HOOK_9 passes and HOOK_10 is refused. An event without a payload is passed over but still
    // counts, so the empty clip name in the third case is reported as EventIndex1.
    const struct {
        std::string tracks;
        std::string reason;
    } cases[] = {
        {"tracks { events { animation_event { editor_animation_clip_name: \"Cast\" } } "
         "events { play_audio_event { audio_path: \"hit\" } } relative_binding: HOOK_9 }",
         ""},
        {"tracks { name: \"far\" relative_binding: HOOK_10 }",
         "ERROR:SequenceName:skill TrackName:far's relative_binding is bigger than PRelativeBinding.HOOK_10! "
         "TimelineIndex:0 TrackIndex:1 track.relative_binding:HOOK_10"},
        {"tracks { events { } events { animation_event { } } }",
         "ERROR:PlayAnimationEvent's editor_animation_clip_name is EMPTY! SequenceName:skill TimelineIndex:0 "
         "TrackIndex:1 EventIndex1"},
        {"tracks { events { play_particle_event { } } }",
         "ERROR:PlayParticleEvent's prefab_path is EMPTY! SequenceName:skill TimelineIndex:0 TrackIndex:1 EventIndex0"},
        {"tracks { events { play_audio_event { } } }",
         "ERROR:PlayAudioEvent's audio_path is EMPTY! SequenceName:skill TimelineIndex:0 TrackIndex:1 EventIndex0"},
        // The first payload decides.
        {"tracks { events { animation_event { editor_animation_clip_name: \"Cast\" } play_audio_event { } } }", ""},
    };
    const Authoring authoring;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tracks);
        // Starts with a leftover value to show that a passing check empties the reason.
        std::string reason = "stale";
        EXPECT_EQ(FSequenceAdapter::VerifySequenceValidationInEditor(SequenceText(each.tracks), reason),
                  each.reason.empty());
        EXPECT_EQ(reason, each.reason);
    }
}

// Every path that is set is replaced by its last name and said so, a path that is a name already too.
TEST(Authoring, BonePathsAreCutToTheirLastName) {
    SequencerWorld world;
    auto sequence = SequenceText(
        "tracks { events { gameobject_setparent_event { binding_in_parent_path: \"Root/Spine/Hand\" } } "
        "events { gameobject_setparent_event { binding_in_parent_path: \"Head\" } } "
        "events { gameobject_setparent_event { } } }");
    {
        const Authoring authoring;
        EXPECT_TRUE(FSequenceAdapter::ReplaceSequenceBonePath(sequence));
    }
    const auto& events = sequence.timelines(0).tracks(1).events();
    EXPECT_EQ(events[0].gameobject_setparent_event().binding_in_parent_path(), "Hand");
    EXPECT_EQ(events[1].gameobject_setparent_event().binding_in_parent_path(), "Head");
    // Other messages may be in the log, so only these two are required. The third event has no
    // path and adds none.
    EXPECT_THAT(world.Infos(), testing::IsSupersetOf({"Sequence:skill Replace(Root/Spine/Hand)to(Hand)",
                                                      "Sequence:skill Replace(Head)to(Head)"}));
    auto empty = SequenceText("tracks { events { gameobject_setparent_event { } } }");
    const Authoring authoring;
    EXPECT_FALSE(FSequenceAdapter::ReplaceSequenceBonePath(empty));
}

TEST(Authoring, NeitherCheckActsWhileTheGameRuns) {
    // Both checks would act on this message in authoring mode, since HOOK_10 is refused and a/b
    // would be cut to b. No guard is made, so both leave it alone.
    auto sequence = SequenceText(
        "tracks { relative_binding: HOOK_10 events { gameobject_setparent_event { binding_in_parent_path: \"a/b\" } } "
        "}");
    std::string reason = "stale";
    EXPECT_TRUE(FSequenceAdapter::VerifySequenceValidationInEditor(sequence, reason));
    EXPECT_EQ(reason, "");
    EXPECT_FALSE(FSequenceAdapter::ReplaceSequenceBonePath(sequence));
    EXPECT_EQ(sequence.timelines(0).tracks(1).events(0).gameobject_setparent_event().binding_in_parent_path(), "a/b");
}

}  // namespace
}  // namespace Ravo::Testing
