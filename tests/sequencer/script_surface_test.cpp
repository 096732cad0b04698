/*
 * Runs Lua snippets against live sequencer objects and checks that the scripting surface gives the
 * same names, overloads, conversions and side effects as the C++ side. Each test builds a
 * SequencerWorld, exposes some of its objects as Lua globals with Set, runs a script, then reads
 * the answers back with Eval. Set has to come before Run, and results have to be Lua globals,
 * because a script's locals end with its chunk. Scripts often join many answers into one string,
 * so the position of a value in the expected text tells which call produced it. Two tests also
 * compare SequencerWorld::Heard(), the ordered record of what the probe events went through.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "lua/lua_script.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/media_events.h"
#include "sequencer/events/renderer_events.h"
#include "sequencer/events/transform_events.h"
#include "sequencer/events/variable_events.h"
#include "sequencer/utility.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::HasSubstr;

/// Serves one sequence file from memory.
class OneFile final : public ISequenceAsset {
public:
    // Compared whole, so it has to include the extension that the adapter asks for.
    std::string name;
    // The compiled form from CompileSequenceText, not the readable text.
    Engine::Bytes bytes;

    // Hands out a copy, so a caller can consume or change its bytes without altering what the next
    // load gets. Any other name gives nullopt.
    std::optional<Engine::Bytes> GetBytes(const std::string& fileName) override {
        return fileName == name ? std::optional(bytes) : std::nullopt;
    }
    // The text served in this test holds only hit events, so null assets and empty recycling are
    // enough to build it.
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override { return nullptr; }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    void RecycleObject(Engine::Ref<Engine::Object>) override {}
    void RecycleAll() override {}
};

/// Each object and the members that scripts must find on it by name.
constexpr const char* kReachEveryMember = R"(
    local function reach(object, names)
        for name in names:gmatch("%S+") do
            local ok, failure = pcall(function() return object[name] end)
            if not ok then missing[#missing + 1] = name .. ": " .. tostring(failure) end
        end
    end
    missing = {}
    reach(sequence, [[Id RelativeBindingRepeated AbsoluteBindingRepeated RelativeBindingRepeatOffset
        AbsoluteBindingRepeatOffset DEFAULT_FRAMES_PER_SECOND DEFAULT_LENGTH DEFAULT_SPEED FileName SequeneceBridge
        Content Timelines Version ActionOnStart IsTemplate Loop DefaultSpeed Speed UpdateMode Length FrameRate
        RepeatCount OnFinishedCallback RuntimeFinishCallback IsInit IsPlaying IsPlayingForward LengthTime IsStopped
        IsPaused IsFinished FrameChanged IsEmpty HasTimelines CurrentTime CurrentFrame Add Remove UpdateTimelineIds
        Rebuild Switch RemoveAllTimeline Init Play PlayFrame PlayTime Pause Resume Stop SetCurrentTime
        SetCurrentFrame SetCurrentTimeEditor UpdateTimelines UpdateTimelinesEditor CreateTrackCaches
        DestroyTrackCaches Encode Decode GetId SetId Sequence Owner IsInstant Enabled]])
    reach(timeline, [[DEFAULT_COLOR DEFAULT_NAME Create RelativeBinding BindingName Color StartOffset TemplateName
        OverrideByTemplate TotalDuration RepeatType RepeatInterval RepeatRule GenerateIndexByRepeat IsGenerateByRepeat
        Tracks IsEmpty SetSequence Init Stop Pause Resume UpdateTracks UpdateTracksEditor Add Remove UpdateTrackIds
        Rebuild Encode Decode]])
    reach(track, [[Create Timeline SetTimeline RelativeBinding BindingName BindingChildName SortingOrderBase
        SortingOrder ReloadAllAnimationClip RestoreOwnerOnStop RestoreOwnerChildrenOnStop CacheMode RequiredCacheMode
        AllowedCacheMode RequiresNoCache RequiresEditorCache RequiresForwardCache RequiresBackwardsCache Cache HasCache
        CreateCache ClearCache CanCreateCache Events IsEmpty GetEvent Add Remove UpdateEventIds Rebuild RefreshBinding
        GetEventType SetEventType Init Stop Pause Resume UpdateEvents UpdateEventsEditor GetEventsAt GetEventsAtPair
        GetEventBefore GetEventAfter CanAdd CanAddAt GetValidRange Encode Decode]])
    reach(hit, [[Create Track SetTrack Start End Length FrameRange FrameRangeWithOffset StartTime EndTime LengthTime
        IsFirstEvent IsLastEvent HasTriggered HasFinished TriggerOnSkip GetMaxFrameRange Init Trigger UpdateEvent
        Finish Stop Pause Resume Collides Compare Text SetDefaultValues GetMinLength GetMaxLength ReplaceRelativeBinding
        ReplaceAbsoluteBinding ReplaceBinding Encode Decode Damage RepeatIndex]])
    reach(Ravo.FSequenceAdapter, [[SETTINGS_NAME EXTENSION AudioVolumeScale OnAssetPathHook OnEventTrigger
        OnEventFinish OnSequenceFinish Construct Settings GetSettingsFileName GetSortingOrderBase LoadSettings
        LoadSequence CreateSequence FillSequenceDependence LoadAnimationClipInAnimationController
        VerifySequenceValidationInEditor ReplaceSequenceBonePath LoadAnimation LoadEffect LoadAudioClip RecycleObject
        RecycleAll RestoreHitTarget HandleEventTrigger HandleEventFinish]])
    reach(play, [[TriggerName AnimationClip ControlsAnimation BlendLength StartOffset StateHash EditorAnimationClipPath
        ClipName StateName IsFinalClip AnimationClipIndex IsBlending GetMaxLength GetMaxStartOffset Text]])
    reach(shake, "ShakeStrength ShakeSmooth")
    reach(player, "Sequences InitAllOnStart PlayOnStart UpdateMode IsPlaying InitAll Play Stop CheckSequence")
    reach(Ravo.FProtoHelper, [[PColour2Color Color2PColour PPoint2Vector Vector2PPoint PPosition2FPosition
        FPosition2PPosition GetAnimatorTrigger GetBindingName GetRelativeBindingRepeatChecked
        GetAbsoluteBindingRepeatChecked GetBindingRepeatChecked GetSequenceWithTemplateOverrideChecked
        GetTimelineWithTemplateOverrideChecked CheckAndGenerateSequenceRepeatTimeline GenerateRepeatTimeline]])
    reach(bridge, [[BINDING_WORLD RelativeList AbsoluteList PointList BindingDict IsInitialized InitBridge SetBinding
        GetBinding AddBinding AddHookBinding AddTargetBinding AddAbsoluteTargetBinding SetRelative GetRelative
        SetAbsolute GetAbsolute SetPoint GetPoint RefreshBinding Clear]])
    reach(Ravo.FEasing, "Tween Bezier Punch Linear Clerp Spring EaseInOutElastic")
    reach(Ravo.FrameRange.New(1, 2), "Start End Length Contains ContainsExclusive Collides Overlaps Cull GetOverlap")
    missing = table.concat(missing, "\n")
)";

// The script that loads this text depends on its numbers: hits at frames 10 and 40 with damage 3
// and 5, in a sequence of 60 frames. Moving a start changes the free length and the valid range
// that the script reports.
constexpr const char* kTwoHits = R"(
file_name: "pair" length: 60 frame_rate: 30
timelines { index: 0 binding_name: "SOURCE"
  tracks { index: 0 event_type: "Ravo.FHitEvent" enable: true
    events { index: 0 start: 10 hit_event { dmg: 3 weight: 1 } }
    events { index: 1 start: 40 hit_event { dmg: 5 weight: 1 } } } }
)";

// Looks names up without calling or comparing anything. Each lookup runs in its own pcall, so one
// unknown name is noted and the search goes on; a member that exists but holds nil still passes.
TEST(ScriptSurface, ScriptsReachEveryMemberByName) {
    SequencerWorld world;
    const auto hit = world.timeline->Add(Engine::TypeOf<FHitEvent>(), {3, 3});
    LuaScript lua;
    lua.Set("play", world.timeline->Add(Engine::TypeOf<FPlayAnimationEvent>(), {0, 3}));
    lua.Set("shake", world.timeline->Add(Engine::TypeOf<FShakeEvent>(), {0, 3}));
    // The player is a component, so it needs a game object of its own to sit on; the other objects
    // come from the world or its timeline.
    lua.Set("player", world.NewObject("Player")->AddComponent<FSequencePlayer>());
    lua.Set("sequence", world.sequence);
    lua.Set("timeline", world.timeline);
    lua.Set("track", world.track);
    lua.Set("hit", hit);
    lua.Set("bridge", world.bridge);
    // The script finds its objects under exactly the global names set above. If one were left
    // unset, indexing nil would fail inside the pcall and all names tried on that object would be
    // listed.
    lua.Run(kReachEveryMember);
    // On failure this prints one line per missing name together with the Lua error, so all gaps
    // show in a single run.
    EXPECT_EQ(lua.Eval<std::string>("missing"), "");
}

// Lua has no separate overloads for int and float here, so Play has to choose by the value: 15 is
// a frame, 0.75 is seconds. PlayTime and PlayFrame state the unit outright, which is why
// PlayTime(2) can take a whole number of seconds.
TEST(ScriptSurface, AWholeNumberPlaysFromAFrameAndAFractionFromATime) {
    SequencerWorld world;
    // The event spans frames 0 to 100, beyond frame 60, the farthest start the script uses.
    world.AddEvent("a", 0, 100);
    LuaScript lua;
    lua.Set("sequence", world.sequence);
    lua.Run(R"(
        sequence:Play(15)
        frames = { sequence.CurrentFrame }
        sequence:Stop()
        sequence:Play(0.75)
        frames[2] = sequence.CurrentFrame
        sequence:Stop()
        sequence:PlayTime(2)
        frames[3] = sequence.CurrentFrame
        sequence:Stop()
        sequence:PlayFrame(4)
        frames[4] = sequence.CurrentFrame
        frames = table.concat(frames, " ")
    )");
    // At 30 frames per second, 0.75 s is frame 22.5, cut down to 22, and 2 s is frame 60. The
    // stops between plays keep one start from carrying over into the next.
    EXPECT_EQ(lua.Eval<std::string>("frames"), "15 22 60 4");
}

// Follows one message through loading, three builds by two forms of CreateSequence, and a round
// trip through Encode, bytes, Parse and Decode.
TEST(ScriptSurface, ScriptsLoadAMessageOnceAndBuildItTwice) {
    SequencerWorld world;
    auto file = std::make_shared<OneFile>();
    // The script loads "pair" while OneFile matches names exactly, so the load works only if the
    // adapter adds the ".dat".
    file->name = "pair.dat";
    file->bytes = CompileSequenceText(kTwoHits);
    // Has to run before the script, since LoadSequence gets its bytes through the source installed
    // here.
    FSequenceAdapter::Construct(file);
    LuaScript lua;
    lua.Set("bridge", world.bridge);
    lua.Run(R"(
        local Adapter = Ravo.FSequenceAdapter
        local message = Adapter.LoadSequence("pair")
        local stage = Engine.GameObject.New("Stage")
        first = Adapter.CreateSequence(1, stage, bridge, "ignored", message, 0, false)
        second = Adapter.CreateSequence(2, Engine.GameObject.New("Other"), bridge, "", message, 0, false)
        child = Adapter.CreateSequence(3, stage.transform, "Child", message, 0, false)
        built = table.concat({ first.Id, second.Id, child.Id, #first.Timelines, #second.Timelines[1].Tracks[1].Events,
                               message:Get("file_name"), message:Get("length") }, " ")
        local encoded = first:Encode()
        encoded:Set("file_name", "copy")
        local copy = Ravo.FSequence.CreateSequence(false)
        copy:Decode(Ravo.PSequence.Parse(encoded:ToBytes()))
        local track = copy.Timelines[1].Tracks[1]
        decoded = table.concat({ copy.FileName, copy.Length, track:Encode():Get("event_type"), #track.Events,
                                 track.Events[2]:Encode():Get("start"), tostring(track.Events[1].Text) }, " ")
        local count, events = track:GetEventsAt(10)
        local ok, maxLength = track:CanAddAt(20, true)
        queries = table.concat({ count, events[1].Damage, tostring(ok), maxLength, tostring(track:CanAddAt(10)),
                                 track:GetValidRange(track.Events[1]):ToString() }, " ")
    )");
    // Three ids, one timeline, two events. The final "pair 60" is read from the message after all
    // the builds, which shows that building leaves it fit for reuse.
    EXPECT_EQ(lua.Eval<std::string>("built"), "1 2 3 1 2 pair 60");
    // "copy" was set on the encoded message and survives the trip through bytes, while the length
    // stays 60. The last value is nil passed through tostring, because table.concat rejects a nil
    // element.
    EXPECT_EQ(lua.Eval<std::string>("decoded"), "copy 60 Ravo.FHitEvent 2 40 nil");
    // Frame 10 holds one hit with damage 3. From frame 20 there are 20 free frames before the hit
    // at 40, and the first hit may range from 0 up to that same frame. A plain CanAddAt(10)
    // answers true even though a hit starts there.
    EXPECT_EQ(lua.Eval<std::string>("queries"), "1 3 true 20 true [0; 40]");
}

// Pins down the exact numbers that scripts get from the conversion helpers, easing and range
// equality, and the error for text that doesn't parse.
TEST(ScriptSurface, ValuesConvertAndCompareAsTheStoredModelSays) {
    SequencerWorld world;
    LuaScript lua;
    lua.Set("bridge", world.bridge);
    lua.Run(R"(
        local Helper = Ravo.FProtoHelper
        local colour = Helper.Color2PColour(Engine.Color.New(0.5, 0.3, 1, 0))
        local back = Helper.PColour2Color(colour)
        local point4 = Helper.Vector2PPoint(Engine.Vector4.New(1, 2, 3, 4))
        local point2 = Helper.Vector2PPoint(Engine.Vector2.New(5, 6))
        local position = Helper.PPosition2FPosition(Ravo.PPosition.FromText('relative: TARGET offset { x: 1 y: 2 z: 3 }'))
        seen = table.concat({
            colour:Get("r"), colour:Get("g"), string.format("%.3f", back.r),
            Helper.PPoint2Vector(point4).w, Helper.PPoint2Vector(point2).y, Helper.PPoint2Vector(Ravo.PPoint3.New()).z,
            position.BindingName, position.Offset.z, Helper.FPosition2PPosition(position):Get("binding_name"),
            tostring(Ravo.FrameRange.New(10, 20) == Ravo.FrameRange.New(10, 20)),
            tostring(Ravo.FrameRange.New(10, 20) == Ravo.FrameRange.New(10, 21)),
            Ravo.FEasingType.Bezier, Ravo.FEasingType.EaseInQuad, Ravo.FEasing.Tween(0, 10, 20, 0.5, Ravo.FEasingType.Bezier),
            bridge.BINDING_WORLD, tostring(bridge.BindingDict.SOURCE ~= nil) }, " ")
        local settings = Ravo.PSettings.FromText('sorting_order_base: 7 animator_triggers: "Idle"')
        Ravo.FSequenceAdapter.Settings = settings
        sorting = Ravo.FSequenceAdapter.GetSortingOrderBase()
        ok, failure = pcall(Ravo.PSequence.FromText, "no such field: 1")
    )");
    // Colour channels scale by 255 and both test values land on a half: 127.5 becomes 128 and 76.5
    // becomes 76, as rounding a half to the even neighbour gives. Going back, 128 / 255 prints as
    // 0.502. A relative TARGET turns into the binding name _TARGET_0 and keeps it on the way back.
    // The Bezier tween gives 0.25 * 0 + 0.5 * 10 + 0.25 * 20 = 10. Ranges compare by their values,
    // not by identity.
    EXPECT_EQ(lua.Eval<std::string>("seen"), "128 76 0.502 4 6 0 _TARGET_0 3 _TARGET_0 true false 33 3 10 WORLD true");
    // GetSortingOrderBase reads the settings that the script assigned to the adapter just before.
    EXPECT_EQ(lua.Eval<int>("sorting"), 7);
    EXPECT_FALSE(lua.Eval<bool>("ok"));
    // The parser stops at the first word, so the error names "no" and not the whole phrase. The
    // failure goes through tostring because a Lua error value need not be a string.
    EXPECT_THAT(lua.Eval<std::string>("tostring(failure)"), HasSubstr("has no field named \"no\""));
}

// Covers tweens changed through their event, tweens built by the script, and a tween that starts
// out absent. Writing to level.Tween.From works only if Lua gets a reference to the record; with a
// copy the event would keep its old value.
TEST(ScriptSurface, TweenEventsHoldTweenRecordsThatScriptsChangeInPlace) {
    SequencerWorld world;
    const auto scale = world.timeline->Add(Engine::TypeOf<FTweenScaleEvent>(), {0, 10});
    const auto level = world.timeline->Add(Engine::TypeOf<FTweenFloatEvent>(), {0, 10});
    LuaScript lua;
    lua.Set("scale", scale);
    lua.Set("level", level);
    lua.Set("volume", world.timeline->Add(Engine::TypeOf<FVolumeAudioEvent>(), {0, 10}));
    lua.Set("tint", world.timeline->Add(Engine::TypeOf<FRendererColorEvent>(), {0, 10}));
    lua.Run(R"(
        untweened = tostring(volume.Tween == nil and not volume.HasTween)
        volume.Tween = Ravo.FTweenFloat.New(0, 0.5)
        tint.Tween.To = Engine.Color.New(1, 0, 0, 1)
        level.Tween.From = 2
        level.Tween.EasingType = Ravo.FEasingType.EaseInQuad
        local curve = Ravo.FTweenVector3.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 10, 0),
                                             Engine.Vector3.New(0, 20, 0))
        curve.EasingType = Ravo.FEasingType.Bezier
        local turn = Ravo.FTweenQuaternion.New(Engine.Quaternion.New(0, 0, 0, 1), Engine.Quaternion.New(0, 1, 0, 0))
        seen = table.concat({ level.Tween:GetValue(0.5), scale.Tween.To.x, curve:GetValue(0.5).y,
                              Ravo.FTweenFloat.New(1, 3):GetValue(0.5), turn:GetValue(0.5).w }, " ")
        local flat = Ravo.FTweenFloat.New(1, 3)
        flat.EasingType = Ravo.FEasingType.Bezier
        bezierOk = pcall(flat.GetValue, flat, 0.5)
    )");
    // The first value is 2 + (1 - 2) * 0.5 * 0.5 = 1.75, with To left at its default. The curve
    // passes y = 10 halfway through its three points. The quaternion's w of 0.5 is the plain
    // average of 1 and 0; a spherical or normalised blend would give about 0.707.
    EXPECT_EQ(lua.Eval<std::string>("seen"), "1.75 1 10 2 0.5");
    // Reads the field from C++, so the script's write is seen in the event itself and not only
    // through Lua.
    EXPECT_FLOAT_EQ(level.As<FTweenFloatEvent>()->Tween.From, 2);
    // A float tween made from two values raises an error when evaluated as a Bezier.
    EXPECT_FALSE(lua.Eval<bool>("bezierOk"));
    // Taken before the script assigns a tween: the optional tween reads as nil in Lua and HasTween
    // is false. The assignment then turns HasTween on.
    EXPECT_EQ(lua.Eval<std::string>("untweened"), "true");
    EXPECT_TRUE(lua.Eval<bool>("volume.HasTween"));
    // The script wrote To through tint.Tween, and here it is read straight from the event, so both
    // routes have to reach the same colour.
    EXPECT_EQ(lua.Eval<float>("tint.To.g"), 0);
}

// Calls each level directly instead of letting playback do it, then plays the sequence for real to
// check the finish callback set from Lua.
TEST(ScriptSurface, ScriptsDriveTimelinesTracksAndEventsByHand) {
    SequencerWorld world;
    const auto a = world.AddEvent("a", 0, 10);
    world.AddEvent("b", 20, 30);
    LuaScript lua;
    lua.Set("sequence", world.sequence);
    lua.Set("timeline", world.timeline);
    lua.Set("track", world.track);
    lua.Set("a", a);
    lua.Run(R"(
        ended = 0
        sequence.RuntimeFinishCallback = function(s) ended = ended + 1 end
        sequence:Init()
        timeline:UpdateTracks(5, 5 / 30)
        a:Pause()
        a:Resume()
        track:Pause()
        track:Stop()
        a:Trigger(0)
        a:UpdateEvent(10, 10 / 30)
        flags = tostring(a.HasTriggered) .. " " .. tostring(a.HasFinished) .. " " .. Ravo.FEvent.Compare(a, track.Events[2])
    )");
    // HasTriggered stays true after the event finishes. Compare gives -1 because a starts at frame
    // 0, before b at frame 20.
    EXPECT_EQ(lua.Eval<std::string>("flags"), "true true -1");
    // Frame 5 triggers a at 5 / 30 = 0.167 s. The track's pause and stop reach only a, since b was
    // never triggered. Updating a at frame 10, its end, gives both an update at 0.333 and a
    // finish.
    EXPECT_THAT(SequencerWorld::Heard(),
                testing::ElementsAre("a trigger 0.167", "a update 0.167", "a pause", "a resume", "a pause", "a stop",
                                     "a trigger 0.000", "a update 0.333", "a finish"));
    world.sequence->SetLength(30);
    // A C++ float selects the time overload: 0.9 s is frame 27 of 30, so about 0.1 s is left and
    // the 400 ms run goes well past the end.
    world.sequence->Play(0.9f);
    world.Run(std::chrono::milliseconds(400));
    // The counter covers the whole test, so the stops made by hand must not have fired the
    // callback, and running past the end must fire it just once.
    EXPECT_EQ(lua.Eval<int>("ended"), 1);
}

// Goes through the members used for editing, caching and rebuilding, then drives the objects to
// show that they still work after the rebuilds.
TEST(ScriptSurface, ScriptsCallTheEditingAndCacheMembers) {
    SequencerWorld world;
    const auto a = world.AddEvent("a", 0, 10);
    const auto b = world.AddEvent("b", 20, 30);
    LuaScript lua;
    lua.Set("sequence", world.sequence);
    lua.Set("timeline", world.timeline);
    lua.Set("track", world.track);
    lua.Set("a", a);
    lua.Set("b", b);
    lua.Run(R"(
        out = {}
        local function note(v) out[#out + 1] = tostring(v) end
        note(track:CanAdd(a))
        note(track:CanAdd(a, Ravo.FrameRange.New(5, 25)))
        note(track:CanAdd(a, Ravo.FrameRange.New(0, 12)))
        note(track:GetEventType().FullName)
        note(pcall(track.SetEventType, track, Ravo.FSequence))
        note(a:Collides(b))
        note(a:GetMinLength())
        note(a:GetMaxLength())
        note(track.RequiresNoCache)
        note(track:CanCreateCache())
        track:CreateCache()
        note(track.HasCache)
        track:ClearCache()
        note(track.Cache == nil)
        track:UpdateEventIds()
        track:Rebuild()
        note(#track.Events)
        timeline:UpdateTrackIds(true)
        timeline:Rebuild()
        note(#timeline.Tracks)
        sequence:Rebuild()
        note(#sequence.Timelines)
        sequence:CreateTrackCaches()
        sequence:DestroyTrackCaches()
        sequence:Init()
        timeline:Pause()
        timeline:Resume()
        timeline:Stop()
        track:Resume()
        track:UpdateEvents(5, 5 / 30)
        track:UpdateEventsEditor(25, 25 / 30)
        a:Finish()
        a:Stop()
        sequence:UpdateTimelinesEditor(0, 0)
        out = table.concat(out, " ")
    )");
    // CanAdd refuses a, which is already on the track. With a range given, a doesn't count against
    // itself: 5 to 25 runs into b at 20, but 0 to 12 is free. SetEventType raises for a type that
    // is not an event. This track requires no cache, so HasCache stays false even after
    // CreateCache. The counts 2 1 1 show that the rebuilds lose nothing.
    EXPECT_EQ(lua.Eval<std::string>("out"),
              "false false true Ravo.Testing.ProbeEvent false false 1 2147483647 true true false true 2 1 1");
    // Times count from each event's own start. Jumping from frame 5 to 25 first takes a to its end
    // at 0.333 and finishes it, then triggers b at (25 - 20) / 30 = 0.167. The direct Finish and
    // Stop calls add their own entries. Going back to frame 0 triggers a again before b is
    // stopped. The timeline's pause, resume and stop leave no entry, because no event was active
    // then.
    EXPECT_THAT(
        SequencerWorld::Heard(),
        testing::ElementsAre("a trigger 0.167", "a update 0.167", "a update 0.333", "a finish", "b trigger 0.167",
                             "b update 0.167", "a finish", "a stop", "a trigger 0.000", "a update 0.000", "b stop"));
}

// Fills timelines from templates, generates repeats, and runs the editor checks on messages
// written as text.
TEST(ScriptSurface, ScriptsCheckMessagesAndCopyTimelinesFromThem) {
    SequencerWorld world;
    LuaScript lua;
    // The script needs the named raw string delimiter because its patterns contain a bracket
    // followed by a quote, which would end a plain raw string. It keeps Adapter, Helper and
    // message global because the second script uses them again.
    lua.Set("sequence", world.sequence);
    lua.Run(R"lua(
        Adapter, Helper = Ravo.FSequenceAdapter, Ravo.FProtoHelper
        message = Ravo.PSequence.FromText([[file_name: "x" length: 90
            timelines { index: 0 binding_name: "SOURCE" repeat_type: REPEAT_TO_END repeat_interval: 30
              tracks { index: 0 event_type: "Ravo.FHitEvent" enable: true
                events { index: 0 start: 1 hit_event { dmg: 1 weight: 1 } } } }
            timelines { index: 1 template_name: "T" override_by_template: true }
            timelines { index: 2 template_name: "Lost" override_by_template: true binding_name: "KEPT" }]])
        local filled = Helper.GetSequenceWithTemplateOverrideChecked(message, function(name)
            if name ~= "T" then return nil end
            return Ravo.PTimeline.FromText('index: 0 tracks { index: 0 event_type: "Ravo.FComment' .. name .. '" }')
        end)
        Helper.CheckAndGenerateSequenceRepeatTimeline(sequence, message, 3)
        local starts = {}
        for i, timeline in ipairs(sequence.Timelines) do starts[i] = timeline.StartOffset end
        seen = table.concat({ filled:ToText():match('event_type: "Ravo.FComment(%a*)"'),
            filled:ToText():match('binding_name: "(KEPT)"'), table.concat(starts, ","),
            sequence.Timelines[2].BindingName, Helper.GetBindingRepeatChecked(sequence, "", 0, 4) }, " ")
    )lua");
    // The resolver adds the template name to the event type, so the T shows that it was called
    // with that name. For "Lost" it returns nil, and that timeline keeps its own binding. The
    // generated second timeline is bound to SOURCE@1, so copies carry their repeat number in the
    // binding name.
    EXPECT_EQ(lua.Eval<std::string>("seen"), "T KEPT 0,10,20,30 SOURCE@1 @5");

    // The second script calls editor helpers, so play mode is off while it runs. The flag outlives
    // this test and is turned on again afterwards.
    Engine::Application::isPlaying = false;
    lua.Run(R"lua(
        local ok, reason = Adapter.VerifySequenceValidationInEditor(message)
        local bad = Ravo.PSequence.FromText([[file_name: "y" timelines { index: 0 tracks { index: 0
            events { index: 0 start: 0 play_audio_event { } } } }]])
        local badOk, badReason = Adapter.VerifySequenceValidationInEditor(bad)
        local bones = Ravo.PSequence.FromText([[file_name: "z" timelines { index: 0 tracks { index: 0
            events { index: 0 start: 0 gameobject_setparent_event { binding_in_parent_path: "Root\\Spine/Hand" } } } }]])
        checked = table.concat({ tostring(ok), reason, tostring(badOk), badReason,
                                 tostring(Adapter.ReplaceSequenceBonePath(bones)), bones:ToText() }, "|")
    )lua");
    Engine::Application::isPlaying = true;
    // A valid message gives true and an empty reason, hence the two bars in a row. The invalid one
    // reports the sequence name and the timeline, track and event indices. ReplaceSequenceBonePath
    // changes the message in place: of the whole path only "Hand", the part after the last slash,
    // remains. The rest is the message's text form, so its indentation and final newline have to
    // match exactly.
    EXPECT_EQ(lua.Eval<std::string>("checked"),
              "true||false|ERROR:PlayAudioEvent's audio_path is EMPTY! SequenceName:y TimelineIndex:0 TrackIndex:0 "
              "EventIndex0|true|file_name: \"z\"\ntimelines {\n  index: 0\n  tracks {\n    index: 0\n    events {\n"
              "      index: 0\n      start: 0\n      gameobject_setparent_event {\n        binding_in_parent_path: "
              "\"Hand\"\n      }\n    }\n  }\n}\n");
}

}  // namespace
}  // namespace Ravo::Testing
