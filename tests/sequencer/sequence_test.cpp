#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "sequencer/sequence_asset.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Sequence, PlaysToItsEndPausesThereAndSaysSoOnce) {
    SequencerWorld world;
    world.AddEvent("A", 0, 300);
    int finished = 0;
    world.sequence->OnFinishedCallback.Add([&](Engine::Ref<FSequence>) { ++finished; });
    world.sequence->Play();
    world.Run(12s);
    EXPECT_EQ(world.sequence->CurrentTime(), world.sequence->LengthTime());
    EXPECT_TRUE(world.sequence->IsFinished());
    EXPECT_TRUE(world.sequence->IsPaused());
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Sequence, LoopsRestartAtTheStartAndSayEveryLap) {
    SequencerWorld world;
    world.sequence->SetLength(15);
    world.AddEvent("A", 0, 3);
    world.sequence->loop = true;
    int laps = 0;
    world.sequence->OnFinishedCallback.Add([&](Engine::Ref<FSequence>) { ++laps; });
    world.sequence->Play();
    world.Run(1.1s);
    EXPECT_EQ(laps, 2);
    EXPECT_TRUE(world.sequence->IsPlaying());
}

TEST(Sequence, FramesFollowTheDirection) {
    struct Case {
        float speed, time;
        int frame;
    };
    for (const Case test : {Case{1, 1.0f, 30}, Case{-1, 1.0f, 30}, Case{1, 0.99999f, 30}, Case{1, 0.5f, 15},
                            Case{-1, 0.51f, 16}, Case{1, -1, -1}}) {
        SequencerWorld world;
        world.sequence->SetSpeed(test.speed);
        world.sequence->SetCurrentTimeValue(test.time);
        EXPECT_EQ(world.sequence->CurrentFrame(), test.frame) << test.speed << " " << test.time;
    }
}

TEST(Sequence, BackwardsStartsAtTheEndAndEndsAtZero) {
    SequencerWorld world;
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    world.sequence->Play();
    EXPECT_EQ(world.sequence->CurrentTime(), world.sequence->LengthTime());
    world.Run(2s);
    EXPECT_EQ(world.sequence->CurrentTime(), 0);
    EXPECT_TRUE(world.sequence->IsFinished());
}

TEST(Sequence, PlayOnAPausedSequenceResumesItsEvents) {
    SequencerWorld world;
    world.AddEvent("A", 0, 100);
    world.sequence->Play();
    world.Step();
    world.sequence->Pause();
    world.sequence->Play(1.0f);
    EXPECT_THAT(SequencerWorld::Heard(), ::testing::IsSupersetOf({"A pause", "A resume"}));
    EXPECT_EQ(world.sequence->CurrentFrame(), 30);
}

TEST(Sequence, StopWithResetForgetsInitialisationEvenWhenStopped) {
    SequencerWorld world;
    world.sequence->Play();
    world.sequence->Stop();
    ASSERT_TRUE(world.sequence->IsInit());
    world.sequence->Stop(true);
    EXPECT_FALSE(world.sequence->IsInit());
}

TEST(Sequence, AFrameRateOfZeroIsLoggedByPlayAndStaysStopped) {
    SequencerWorld world;
    PSequence message;
    message.set_file_name("broken");
    message.set_length(30);
    auto sequence = FSequence::CreateSequence(world.NewObject("Broken"), false);
    sequence->SetSequeneceBridge(world.bridge);
    sequence->Decode(message);
    sequence->Play();
    world.Step(3);
    EXPECT_TRUE(sequence->IsStopped());
    EXPECT_FALSE(sequence->IsPlaying());
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0], ::testing::HasSubstr("ERROR ON:FSequence:Play(), name:broken"));
}

TEST(Sequence, ATimelineWithoutAnActorTakesNoPart) {
    SequencerWorld world;
    world.timeline->SetBindingName("NOBODY");
    world.AddEvent("A", 0, 10);
    world.sequence->Play();
    world.Run(0.5s);
    EXPECT_THAT(SequencerWorld::Heard(), IsEmpty());
}

TEST(Sequence, ActionOnStartPlaysASecondAfterStart) {
    SequencerWorld world;
    auto sequence = FSequence::CreateSequence(world.NewObject("Later"), false);
    sequence->actionOnStart = ActionOnStart::Play;
    sequence->SetSequeneceBridge(world.bridge);
    world.Run(0.9s);
    EXPECT_FALSE(sequence->IsPlaying());
    world.Run(0.2s);
    EXPECT_TRUE(sequence->IsPlaying());
}

TEST(Sequence, ShuttingDownForgetsTheProviderAndTheHooksButKeepsTheSettings) {
    std::shared_ptr<ISequenceAsset> provider = std::make_shared<DefaultSequenceAsset>();
    {
        SequencerWorld world;
        FSequenceAdapter::Construct(provider);
        FSequenceAdapter::OnAssetPathHook = [](std::string path) { return path; };
        FSequenceAdapter::OnEventTrigger.Add([](Engine::Ref<FEvent>) {});
        EXPECT_EQ(&FSequenceAdapter::Provider(), provider.get());
    }
    EXPECT_FALSE(FSequenceAdapter::OnAssetPathHook);
    EXPECT_EQ(provider.use_count(), 1);
    EXPECT_NE(&FSequenceAdapter::Provider(), provider.get());
    EXPECT_EQ(FSequenceAdapter::Settings().ByteSizeLong(), PSettings().ByteSizeLong());
}

TEST(Sequence, TheGamesProviderReadsTimelineFilesWithTheDataLoadersDefaultExtension) {
    SequencerWorld world;
    world.folder.Write("files/Data/Config/Timeline/SETTINGS.dat.bytes", "settings");
    world.folder.Write("files/Data/Config/Timeline/volley.dat", "a file by another name");
    SequenceAsset provider;
    EXPECT_EQ(provider.GetBytes("SETTINGS.dat"), Engine::ToBytes("settings"));
    EXPECT_EQ(provider.GetBytes("volley.dat"), std::nullopt);
}

}  // namespace
}  // namespace Ravo::Testing
