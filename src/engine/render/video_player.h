#pragma once

#include <functional>

#include "engine/content/video_clip.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"

namespace Engine {

/// Behind all that the camera sees, or in front of it.
enum class VideoRenderMode { CameraFarPlane, CameraNearPlane };
enum class VideoSource { VideoClip };
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };
void Describe(TypeBuilder<VideoRenderMode>& type);
void Describe(TypeBuilder<VideoSource>& type);
void Describe(TypeBuilder<VideoAspectRatio>& type);

/// The pictures of one video.
class VideoDecoder {
public:
    /// Keeps what it needs of the file. Throws for one that it cannot play.
    using Opener = std::unique_ptr<VideoDecoder> (*)(ByteView file);
    /// Set by the device layer. Without one, videos show nothing.
    static inline Opener open = nullptr;

    virtual ~VideoDecoder() = default;

    /// Both are positive.
    virtual int frameCount() const = 0;
    virtual double frameRate() const = 0;
    /// `frame` is below `frameCount`. Quickest for the one after the last.
    virtual Picture Decode(int frame) = 0;
};

/// Shows a video, without sound, in a camera's view. It runs on unscaled time. A clip that is missing or cannot be
/// decoded shows nothing, after one warning.
class VideoPlayer final : public Behaviour, private Drawable {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);

    bool playOnAwake = true;
    bool isLooping = false;
    VideoSource source = VideoSource::VideoClip;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitHorizontally;
    /// The camera of its own object when none.
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1;
    /// Raised each time the end is reached.
    Event<> loopPointReached;

    const std::shared_ptr<VideoClip>& clip() const { return mClip; }
    /// Another clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> clip);

    int frame() const { return ToInt(mFrame + 1e-4); }
    /// Also before `Play`. A place beyond the end wraps round in a looping video, and is the end in any other.
    void SetFrame(int frame) { mFrame = std::max(frame, 0); }
    /// 0 until it has been played.
    int frameCount() const { return mDecoder ? mDecoder->frameCount() : 0; }
    bool isPlaying() const { return mPlaying; }

    /// Goes on from `frame`, or from the start after the end was reached.
    void Play();
    /// The picture stays, as it does at the end.
    void Pause() { mPlaying = false; }
    /// Takes the picture away and rewinds.
    void Stop();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    DrawOrder Order() override;
    void Draw(Batcher& batcher) override;

    bool OpenClip();
    /// Brings `mFrame` inside the video. True if it had passed the end.
    bool Wrap();
    Vector2 SizeIn(Vector2 view) const;

    std::shared_ptr<VideoClip> mClip;
    std::unique_ptr<VideoDecoder> mDecoder;
    double mFrame = 0;
    bool mPlaying = false;

    Texture mPicture;
    /// Frames are decoded only when they are drawn.
    int mPictureFrame = -1;
    Material mMaterial{Shader::Find("Foreground")};
};

}  // namespace Engine
