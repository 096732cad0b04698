// The game's provider on packed content: sequence files by name, and actors, effects and sounds out of the pools.

#include <gmock/gmock.h>

#include "assets/packed_content.h"
#include "engine/content/audio_clip.h"
#include "engine/scene/transform.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/sequence_asset.h"
#include "sequencer/sequencer_types.h"
#include "support/matchers.h"

namespace Ravo::Testing {
namespace {

using namespace Engine;
using ::testing::IsEmpty;

constexpr char kWave[] =
    "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0"
    "data\x08\0\0\0\1\0\xff\xff\xff\x7f\0\x80";

class Provider : public testing::Test {
protected:
    // Content is written before Start. The three roots are spelled differently on purpose, with a
    // closing slash, with backslashes and with neither, and the provider must accept each. Effects
    // and animations share one folder, which the pool test relies on.
    Provider() {
        RegisterSequencerTypes();
        content.Write("Res/Fx/Bolt.template",
                      R"({"name": "Bolt", "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]}})");
        content.Write("Res/Fx/Deep/Ring.template", R"({"name": "Ring"})");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end. The 1 taken off is the terminator that the literal adds.
        content.Write("Res/Sound/Ding.wav", {kWave, sizeof kWave - 1});
        content.Write("Res/Sound/Mute.template", R"({"name": "Mute"})");
        content.Start();
        PSettings settings;
        settings.set_effect_path_root("Assets/Res/Fx/");
        settings.set_sound_path_root("Assets\\Res\\Sound");
        settings.set_animation_path_root("Assets/Res/Fx");
        FSequenceAdapter::SetSettings(settings);
    }

    // Declared before the content, which is built on it and must be destroyed first.
    TestWorld world;
    PackedContent content{world};
    SequenceAsset provider;
};

TEST_F(Provider, ReadsASequenceByItsNameAndTheSettingsFromTheTimelineFolder) {
    PSequence stored;
    stored.set_file_name("volley");
    stored.set_length(42);
    // The name "volley" leads to volley.dat.bytes, and the settings are found in the same folder.
    // Asking for "volley.dat" fails because the extension is added to whatever name is given.
    world.folder.Write("files/Data/Config/Timeline/volley.dat.bytes", stored.SerializeAsString());
    PSettings settings;
    settings.set_sorting_order_base(7);
    world.folder.Write("files/Data/Config/Timeline/SETTINGS.dat.bytes", settings.SerializeAsString());
    FSequenceAdapter::Construct(std::make_shared<SequenceAsset>());

    EXPECT_EQ(FSequenceAdapter::LoadSequence("volley")->length(), 42);
    EXPECT_EQ(FSequenceAdapter::LoadSettings(FSequenceAdapter::GetSettingsFileName())->sorting_order_base(), 7);
    EXPECT_THROW(FSequenceAdapter::LoadSequence("volley.dat"), std::exception) << "the extension is the host's";
}

TEST_F(Provider, SpawnsUnderTheSettingsRootsAndHandsInstancesBackReset) {
    const auto bolt = provider.LoadEffect("Bolt.template");
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->name(), "Bolt");
    // The template stands at (1, 2, 3) with scale 2, yet the instance arrives at the origin with
    // scale 1: the stored placement is not used.
    EXPECT_THAT(bolt->transform()->localPosition(), IsNear(Vector3(0)));
    EXPECT_THAT(bolt->transform()->localScale(), IsNear(Vector3(1)));

    // Moved away so that the reset shows when the same instance is handed out again.
    bolt->transform()->SetLocalPosition({5, 5, 5});
    provider.RecycleObject(bolt);
    EXPECT_FALSE(bolt->activeSelf());
    const auto again = provider.LoadAnimation("Bolt.template");
    EXPECT_EQ(again, bolt) << "the same pool, by the same asset path under another root";
    EXPECT_THAT(again->transform()->localPosition(), IsNear(Vector3(0)));

    EXPECT_TRUE(provider.LoadEffect("Deep\\Ring.template")) << "backslashes in the path";
    EXPECT_TRUE(provider.LoadAudioClip("Ding.wav")) << "a root written with backslashes";
    // A scene object without a clip gives null, whereas a sound file requested as an effect
    // throws.
    EXPECT_FALSE(provider.LoadAudioClip("Mute.template")) << "no sound clip";
    EXPECT_THROW(provider.LoadEffect("../Sound/Ding.wav"), std::invalid_argument) << "no scene object";

    // The instance was handed out again and not returned, but it is destroyed with its pool all
    // the same. The step lets that destruction take effect, and the next load must make a new
    // object.
    provider.RecycleAll();
    world.Step();
    EXPECT_FALSE(bolt) << "the pools go with what they gave out";
    const auto fresh = provider.LoadEffect("Bolt.template");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, bolt);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(Provider, GivesNothingOutsidePlayMode) {
    // The static flag is switched back before the checks, so they run in the normal mode.
    Application::isPlaying = false;
    const auto bolt = provider.LoadEffect("Bolt.template");
    Application::isPlaying = true;
    EXPECT_FALSE(bolt);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Ravo::Testing
