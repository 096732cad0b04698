#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

// Tweens of the things that scripts most often move, each with its thing as its target.

namespace Engine::Tweening {

/// How a rotation tween turns.
enum class RotationMode {
    /// The shorter way to the end rotation.
    Shortest,
    /// Through the angles between the start's and the end's, so that 360 more is one more turn.
    Angles,
};
void Describe(TypeBuilder<RotationMode>& type);

class TransformTweens {
public:
    static void Describe(TypeBuilder<TransformTweens>& type);

    static Tweens::Started Move(Transform& transform, Vector3 end, float seconds);
    static Tweens::Started LocalMove(Transform& transform, Vector3 end, float seconds);
    static Tweens::Started Scale(Transform& transform, Vector3 end, float seconds);
    /// To world Euler angles.
    static Tweens::Started Rotate(Transform& transform, Vector3 end, float seconds,
                                  RotationMode mode = RotationMode::Shortest);
    /// From where it is through world points, on a Catmull-Rom curve and at an even pace but for the easing.
    /// `resolution` is how many pieces each stretch is measured in. It does not turn the object. Relative points are
    /// changes to the start.
    static Tweens::Started Path(Transform& transform, std::vector<Vector3> points, float seconds, int resolution = 10);
};

/// Of what draws: sprites, interface graphics and canvas groups.
class GraphicTweens {
public:
    static void Describe(TypeBuilder<GraphicTweens>& type);

    /// The described member "alpha", or else the alpha of "color". Throws for an object that has neither.
    static Tweens::Started Fade(Object& object, float alpha, float seconds);
    /// The described member "color". Throws for an object that has none.
    static Tweens::Started Tint(Object& object, Color color, float seconds);
    static Tweens::Started AnchoredMove(RectTransform& rect, Vector2 end, float seconds);
    static Tweens::Started SizeDelta(RectTransform& rect, Vector2 end, float seconds);

    /// The first component beside `component` (itself included) that `Fade`, or else `Tint`, can change; none if
    /// there is none.
    static Ref<Component> FindBeside(const Component& component, bool fade);
};

class AudioTweens {
public:
    static void Describe(TypeBuilder<AudioTweens>& type);

    static Tweens::Started Volume(AudioSource& source, float volume, float seconds);
    static Tweens::Started Pitch(AudioSource& source, float pitch, float seconds);
};

class CameraTweens {
public:
    static void Describe(TypeBuilder<CameraTweens>& type);

    static Tweens::Started OrthographicSize(Camera& camera, float size, float seconds);
    static Tweens::Started FieldOfView(Camera& camera, float degrees, float seconds);
};

}  // namespace Engine::Tweening
