/*
 * Plays a video by moving a fractional frame number on in `Update` and decoding a picture for it
 * only in `Draw`. `Play` opens the decoder and `Stop` lets it go; in between, `Draw` has something
 * to show, even when paused or at the end. `mPlaying` is true only while there is a decoder, and
 * `Update` relies on that.
 */
#include "engine/render/video_player.h"

#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

/// Lays the square from -1 to 1 over the camera's view, safely between its clipping planes.
Matrix4x4 ViewPlaneOf(const Camera& camera) {
    // A tenth of the way from the near to the far plane: 11 for planes at 1 and 101. The distance
    // does not settle what covers what, as the queues used here ignore depth.
    const float distance = Lerp(camera.nearClipPlane, camera.farClipPlane, 0.1f);
    return TRS(camera.ViewportToWorldPoint({0.5f, 0.5f, distance}), camera.transform()->rotation(),
               {camera.HalfSizeAt(distance), 1});
}

}  // namespace

void Describe(TypeBuilder<VideoRenderMode>& type) {
    using enum VideoRenderMode;
    type.Value("CameraFarPlane", CameraFarPlane).Value("CameraNearPlane", CameraNearPlane);
}

void Describe(TypeBuilder<VideoSource>& type) {
    type.Value("VideoClip", VideoSource::VideoClip);
}

void Describe(TypeBuilder<VideoAspectRatio>& type) {
    using enum VideoAspectRatio;
    type.Value("NoScaling", NoScaling)
        .Value("FitVertically", FitVertically)
        .Value("FitHorizontally", FitHorizontally)
        .Value("FitInside", FitInside)
        .Value("FitOutside", FitOutside)
        .Value("Stretch", Stretch);
}

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    using T = VideoPlayer;
    type.Field("playOnAwake", &T::playOnAwake, Stored)
        .Field("isLooping", &T::isLooping, Stored)
        .Field("source", &T::source, Stored)
        .Field("renderMode", &T::renderMode, Stored)
        .Field("aspectRatio", &T::aspectRatio, Stored)
        .Field("targetCamera", &T::targetCamera, Stored)
        .Field("targetCameraAlpha", &T::targetCameraAlpha, Stored)
        .Field("loopPointReached", &T::loopPointReached)
        .Property("clip", &T::clip, &T::SetClip, Stored)
        .Property("frame", &T::frame, &T::SetFrame)
        .Property("frameCount", &T::frameCount)
        .Property("isPlaying", &T::isPlaying)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("Stop", &T::Stop);
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == mClip) return;
    // The decoder belongs to the old clip, so it has to go before the clip changes.
    Stop();
    mClip = std::move(clip);
}

void VideoPlayer::Play() {
    // Of 100 frames, a halted player on frame 99 starts over, while one on any other frame goes on
    // from there.
    if (mDecoder && !mPlaying && frame() == frameCount() - 1) mFrame = 0;
    mPlaying = mDecoder || OpenClip();
    // A frame set before the video was opened could not be held against its length until now.
    if (mPlaying) Wrap();
}

void VideoPlayer::Stop() {
    mPlaying = false;
    mFrame = 0;
    mDecoder.reset();
    mPicture.SetPicture({});
    mPictureFrame = -1;
}

bool VideoPlayer::OpenClip() {
    try {
        if (!mClip || mClip->IsDestroyed()) throw Exception("there is no clip");
        // Without an opener there is no decoder and no warning either, and `Play` leaves the
        // player halted.
        if (VideoDecoder::open) mDecoder = VideoDecoder::open(mClip->file());
    } catch (const Exception& failure) {
        Log::WarningOnce("\"{0}\" cannot play its video: {1}", name(), failure.what());
    }
    return mDecoder != nullptr;
}

void VideoPlayer::OnEnable() {
    SetShown(true);
    if (playOnAwake && mClip) Play();
}

void VideoPlayer::OnDisable() {
    SetShown(false);
    Stop();
}

void VideoPlayer::Update() {
    // An open decoder implies a clip: `OpenClip` refuses none, and `SetClip` stops the player
    // before it changes the clip. So `mClip` needs no check for null here.
    if (mDecoder && mClip->IsDestroyed()) Stop();
    if (!mPlaying) return;
    // The limit keeps a long pause between frames from skipping far ahead. At 30 frames a second
    // and a limit of 0.1 seconds, one update moves on by 3 frames at most.
    mFrame += std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime) * mDecoder->frameRate();
    if (!Wrap()) return;
    // Comes before the listeners, so that a `Play` or `Stop` called by one of them is not undone.
    mPlaying = isLooping;
    RaiseGuarded(loopPointReached);
}

// Call it only with an open decoder, since the frame count is 0 without one.
bool VideoPlayer::Wrap() {
    if (mFrame < frameCount()) return false;
    // Looping keeps what went past the end, so the pace stays even: of 100 frames, 100.4 becomes
    // 0.4. Without looping it becomes 99.
    mFrame = isLooping ? std::fmod(mFrame, frameCount()) : frameCount() - 1;
    return true;
}

DrawOrder VideoPlayer::Order() {
    const bool isNear = renderMode == VideoRenderMode::CameraNearPlane;
    // Names no camera, so `Draw` itself has to turn away all but the right one.
    return {.queue = isNear ? RenderQueue::Foreground : RenderQueue::Background};
}

Vector2 VideoPlayer::SizeIn(Vector2 view) const {
    // Needs a picture in `mPicture`, by whose size it divides. A picture of 200 by 100 in a view
    // of 400 by 400 has a `fit` of 2 and 4: `FitInside` gives 400 by 200, `FitOutside` 800 by 400.
    const Vector2 size = mPicture.size(), fit = view / size;
    switch (aspectRatio) {
        case VideoAspectRatio::NoScaling: return size;
        case VideoAspectRatio::FitVertically: return size * fit.y;
        case VideoAspectRatio::FitHorizontally: return size * fit.x;
        case VideoAspectRatio::FitInside: return size * std::min(fit.x, fit.y);
        case VideoAspectRatio::FitOutside: return size * std::max(fit.x, fit.y);
        case VideoAspectRatio::Stretch: break;
    }
    return view;
}

void VideoPlayer::Draw(Batcher& batcher) {
    const Ref<Camera> camera = targetCamera ? targetCamera : GetComponent<Camera>();
    if (!mDecoder || camera != batcher.camera()) return;
    // A halted player can be set beyond the end with nothing to wrap it, and `Decode` takes only
    // frames below the count. `Stop` sets `mPictureFrame` to -1, which no wanted frame equals, so
    // the next draw decodes anew.
    if (const int wanted = std::min(frame(), frameCount() - 1); wanted != mPictureFrame) {
        mPicture.SetPicture(mDecoder->Decode(wanted));
        mPicture.wrapMode = TextureWrapMode::Clamp;
        mPictureFrame = wanted;
    }

    const Vector2 view = glm::max(camera->pixelRect().size(), 1.0f);
    // As a share of the view, where 1 reaches its edge. A picture of 800 by 400 in a view of 400
    // by 400 gives 2 and 1, so it sticks out on the left and right.
    const Vector2 half = SizeIn(view) / view;
    const Quad quad = MakeQuad(Rect::MinMax(-half, half));
    batcher.Add({.vertices = quad,
                 .indices = kQuadIndices,
                 .material = &mMaterial,
                 .texture = &mPicture,
                 .localToWorld = ViewPlaneOf(*camera),
                 .tint = kWhite.WithAlpha(targetCameraAlpha)});
}

}  // namespace Engine
