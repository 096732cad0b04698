/*
 * Encodes a small video whose colours tell its frame number, plays it behind a 100 by 100
 * offscreen view, and reads pixels back to learn which frame was drawn and where. The fixture is
 * itself the world, so tests call Step, Snap and Warnings directly. The last test leaves the
 * player out and gives the decoder damaged files.
 */
#include "device/offscreen_world.h"
#include "device/theora_decoder.h"
#include "splash/theora_encoder.h"

namespace {

using namespace Engine;

// Allows for what compression does to a colour. A frame changes red by 3, so 6 lets a picture pass
// that is two frames off; frame() settles the exact one.
constexpr int kLoss = 6;

/// 80 frames at 10 a second. The lower half is as red as three times the frame's number, the upper half is blue.
Bytes CountingVideo() {
    return EncodeTheora(80, 10, [](int frame) {
        Picture picture(16, 32, {0, 0, 255});
        // The highest value is 3 * 79 = 237, which still fits a byte.
        picture.Paste(Picture(16, 16, {static_cast<unsigned char>(3 * frame)}), 0, 0);
        return picture;
    });
}

class Video : public testing::Test, public OffscreenWorld {
protected:
    Video() {
        camera->backgroundColor = {0, 1, 0};
        player->aspectRatio = VideoAspectRatio::FitVertically;
        player->SetClip(std::make_shared<VideoClip>(CountingVideo()));
    }

    const Ref<Camera> camera = Add<Camera>();
    // Declared after the camera, because its initializer uses it.
    const Ref<VideoPlayer> player = camera->gameObject()->AddComponent<VideoPlayer>();
};

// Fitted to a height of 100, the 16 by 32 picture is 50 wide and spans x from 25 to 75, so x = 20
// shows the green background.
TEST_F(Video, StartsAtItsFrameFitsTheViewAndLoops) {
    player->isLooping = true;
    player->SetFrame(70);
    player->Play();
    const Picture picture = Snap();
    EXPECT_THAT(picture.At(50, 20), IsRgb(210, 0, 0, kLoss));
    EXPECT_THAT(picture.At(50, 80), IsRgb(0, 0, 255, kLoss));
    EXPECT_THAT(picture.At(20, 50), IsRgb(0, 255, 0));

    frameTime = 250ms;
    // 12 steps of 250 ms are 3 seconds, or 30 frames: 70 + 30 = 100, which wraps at 80 to frame
    // 20, with red 60.
    Step(12);
    EXPECT_EQ(player->frame(), 20);
    // Reads the screen without Snap, which would step one more frame.
    EXPECT_THAT(Graphics::ReadScreen().At(50, 20), IsRgb(60, 0, 0, kLoss));
}

TEST_F(Video, RestsOnItsLastFrameAndVanishesWithItsClip) {
    int ends = 0;
    player->loopPointReached = [&] { ++ends; };
    player->targetCameraAlpha = 0.5f;
    player->SetFrame(78);
    player->Play();
    TestWorld::Run(0.3s);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    // The last frame, 79, has red 237. At half alpha over green that gives 118 red and 128 green.
    EXPECT_THAT(Snap().At(50, 20), IsRgb(118, 128, 0, kLoss));

    player->Play();
    // Playing again after the end starts over from the first frame.
    EXPECT_EQ(player->frame(), 0);
    DestroyImmediate(player->clip());
    EXPECT_THAT(Snap().At(50, 20), IsRgb(0, 255, 0));
}

TEST_F(Video, ABadClipShowsNothingAfterOneWarning) {
    player->SetClip(std::make_shared<VideoClip>(ToBytes("OggS but no more")));
    player->Play();
    // The second Play must not add a second warning.
    player->Play();
    EXPECT_THAT(Snap().At(50, 20), IsRgb(0, 255, 0));
    EXPECT_THAT(Warnings(), testing::SizeIs(1));
}

TEST(Theora, PlaysOrRefusesAFileThatIsCutOrDamagedAnywhere) {
    const Bytes whole = CountingVideo();
    for (size_t place = 0; place < whole.size(); place += 97) {
        Bytes damaged = whole;
        damaged[place] ^= 0xFF;
        // Tries the file with one byte inverted, then cut off before that byte; at place 0 the cut
        // file is empty. Either may still play, but a refusal must carry this one message.
        for (const ByteView file : {ByteView(damaged), ByteView(whole).first(place)}) {
            try {
                const auto decoder = Device::OpenTheora(file);
                decoder->Decode(decoder->frameCount() - 1);
            } catch (const Exception& refusal) {
                EXPECT_STREQ(refusal.what(), "not an Ogg Theora video");
            }
        }
    }
    EXPECT_EQ(Device::OpenTheora(whole)->frameCount(), 80);
}

}  // namespace
