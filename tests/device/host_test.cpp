/*
 * Checks the host and its devices without real hardware: frames are drawn offscreen, SDL events
 * are fed in by hand, and OpenAL mixes into a file or finds no device at all. Environment
 * variables choose the SDL, EGL and OpenAL drivers, so they are set before the host or sound
 * device that reads them is opened. Input and saved pictures take effect with the next step of the
 * world or host.
 */
#include <SDL.h>

#include "device/offscreen_world.h"
#include "device/openal_device.h"
#include "device/sdl_input.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/input/input.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Host, HeadlessDrawsOnlyTheFramesThatAreSaved) {
    OffscreenWorld world(64, 48);
    world.Add<Camera>()->backgroundColor = {1, 0, 0, 0};
    world.host.Step();
    // A frame that nobody asked to save must not even start SDL's video part.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));

    // This only places the request; the following step draws the frame and writes the file. The
    // camera's background has alpha 0, yet the picture is opaque.
    const auto saved = world.host.SavePicture(world.folder / "shots/first.png");
    world.host.Step();
    ASSERT_TRUE(saved->isDone());
    const Picture picture = DecodePicture(ReadWholeFile(world.folder / "shots/first.png"));
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.At(63, 47), (Color32{255, 0, 0, 255}));
}

TEST(Host, WithoutADisplayRunsHeadless) {
    setenv("SDL_VIDEODRIVER", "x11", true);
    unsetenv("DISPLAY");
    const CapturedLog log;
    EXPECT_TRUE(Device::Host({}).IsHeadless());
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("headless")));
}

TEST(Host, WithoutOpenGLSaysWhatToInstall) {
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    // The display itself works here, but no EGL library can be loaded. Unlike a missing display,
    // that is an error and not a reason to run headless.
    setenv("SDL_VIDEO_EGL_DRIVER", "libNone.so", true);
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "none.json", true);
    EXPECT_THAT([] { Device::Host({}); }, testing::ThrowsMessage<Exception>(HasSubstr("apt-get install")));
}

TEST(Host, KeepsBelowTheTargetFrameRate) {
    Device::Host host({.headless = true});
    Application::targetFrameRate = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 4; ++frame) host.Step();
    // At 20 frames a second a frame takes 50 ms. Four steps have three full intervals between
    // them, hence 150 ms; the first step need not wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST(SdlInput, CountsFromTheBottomLeftAndNamesKeys) {
    OffscreenWorld world;
    Graphics::drawsFrames = false;
    // SDL counts rows from the top, so row 0 of 100 becomes 99.
    Device::FeedInput({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 0}});
    Device::FeedInput({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_F3}}});
    Device::FeedInput({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}});
    world.Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 99));
    EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetKeyDown(KeyCode::F3) && Input::GetKey(KeyCode::W));

    // Fingers come as fractions of the window: 0.5 * 100 = 50 across, and (1 - 0.25) * 100 = 75
    // from the bottom.
    Device::FeedInput({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.5f, .y = 0.25f}});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 75));
}

/// A fifth of a second at half the greatest amplitude.
std::shared_ptr<AudioClip> Hum() {
    std::vector<std::int16_t> pcm(1600);
    for (size_t index = 0; index < pcm.size(); ++index) pcm[index] = ToInt<std::int16_t>(16384 * std::sin(index / 8.0));
    return std::make_shared<AudioClip>(pcm, 1, 8000);
}

/// The loudest sample that OpenAL mixes, into a file in place of speakers, while the hum plays to its end.
int PeakAt(TestWorld& world, float volume) {
    AudioDevice::Install(Device::OpenSoundDevice());
    const auto source = world.Add<AudioSource>();
    source->SetClip(Hum());
    source->volume = volume;
    source->Play();
    EXPECT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }));
    source->Stop();
    // Taking the device away closes it, so the file is complete before it is read.
    AudioDevice::Install(nullptr);
    return std::ranges::max(AudioClip::Decode(ReadWholeFile(world.folder / "mix.wav"))->pcm());
}

TEST(Sound, IsHeardAtItsVolume) {
    TestWorld world;
    const std::string settings =
        "drivers=wave\nchannels=mono\nsample-type=int16\n[wave]\nfile=" + world.folder / "mix.wav" + "\n";
    setenv("ALSOFT_CONF", world.folder.Write("openal.conf", settings).c_str(), true);
    const int loud = PeakAt(world, 1);
    EXPECT_GT(loud, 8000);
    // Compared with the first peak and not with a fixed number, so the mixer's own gain doesn't
    // matter. The tolerance is a fifth of the expected value.
    EXPECT_NEAR(PeakAt(world, 0.25f), loud / 4.0, loud / 20.0);
}

TEST(Sound, WithoutADeviceIsSilentButKeepsTime) {
    setenv("ALSOFT_DRIVERS", "none", true);
    TestWorld world;
    AudioDevice::Install(Device::OpenSoundDevice());
    const auto source = world.Add<AudioSource>();
    source->SetClip(Hum());
    source->Play();
    const auto recording = AudioDevice::Current().Record(8000);
    world.Run(0.1s);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    // A missing microphone still delivers samples at the pace of the clock: 0.1 s at 8000 a second
    // is 800 zeros.
    EXPECT_EQ(recording->Take(), std::vector<std::int16_t>(800));
    EXPECT_THAT(world.Warnings(), ElementsAre(HasSubstr("no sound device"), HasSubstr("no microphone")));
}

}  // namespace
