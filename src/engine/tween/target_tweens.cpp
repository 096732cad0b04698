#include "engine/tween/target_tweens.h"

#include "engine/core/format.h"
#include "engine/tween/smooth_path.h"

namespace Engine::Tweening {
namespace {

/// Of a value that a getter and a setter of `object` reach.
template <auto Get, auto Set, class Target, class T>
Tweens::Started OfMember(Target& object, T end, float seconds) {
    const Ref<Target> held = &object;
    return Tweens::Of<T>(
        object, [=] { return std::invoke(Get, *held); }, [=](T value) { std::invoke(Set, *held, value); }, end,
        seconds);
}

/// Of a field of `object`.
template <auto Field, class Target>
Tweens::Started OfField(Target& object, float end, float seconds) {
    const Ref<Target> held = &object;
    return Tweens::Of<float>(
        object, [=] { return std::invoke(Field, *held); }, [=](float value) { std::invoke(Field, *held) = value; }, end,
        seconds);
}

const PropertyInfo* FindWritable(const Object& object, std::string_view name, Kind kind) {
    const PropertyInfo* member = DynamicTypeOf(object).FindProperty(name);
    return member && member->set && member->shape->kind == kind ? member : nullptr;
}

}  // namespace

void Describe(TypeBuilder<RotationMode>& type) {
    type.Value("Shortest", RotationMode::Shortest).Value("Angles", RotationMode::Angles);
}

void TransformTweens::Describe(TypeBuilder<TransformTweens>& type) {
    type.Static("Move", Move)
        .Static("LocalMove", LocalMove)
        .Static("Scale", Scale)
        .Static("Rotate", Rotate, Defaults(RotationMode::Shortest))
        .Static("Path", Path, Defaults(10));
}

Tweens::Started TransformTweens::Move(Transform& transform, Vector3 end, float seconds) {
    return OfMember<&Transform::position, &Transform::SetPosition>(transform, end, seconds);
}

Tweens::Started TransformTweens::LocalMove(Transform& transform, Vector3 end, float seconds) {
    return OfMember<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end, seconds);
}

Tweens::Started TransformTweens::Scale(Transform& transform, Vector3 end, float seconds) {
    return OfMember<&Transform::localScale, &Transform::SetLocalScale>(transform, end, seconds);
}

Tweens::Started TransformTweens::Rotate(Transform& transform, Vector3 end, float seconds, RotationMode mode) {
    if (mode == RotationMode::Angles) {
        return OfMember<&Transform::eulerAngles, &Transform::SetEulerAngles>(transform, end, seconds);
    }
    return OfMember<&Transform::rotation, &Transform::SetRotation>(transform, Euler(end), seconds);
}

Tweens::Started TransformTweens::Path(Transform& transform, std::vector<Vector3> points, float seconds,
                                      int resolution) {
    const Ref<Transform> held = &transform;
    const Tweens::Started tween = Tweens::Play(std::make_shared<ValueTween>(
        [=](const ValueTween& tween) -> ValueTween::Show {
            const Vector3 start = held->position();
            std::vector<Vector3> through = points;
            if (tween.relative) {
                for (Vector3& point : through) point += start;
            }
            return [=, path = SmoothPath(start, through, resolution)](float fraction) {
                held->SetPosition(path.At(fraction));
            };
        },
        seconds));
    tween->target = held;
    return tween;
}

void GraphicTweens::Describe(TypeBuilder<GraphicTweens>& type) {
    type.Static("Fade", Fade).Static("Tint", Tint).Static("AnchoredMove", AnchoredMove).Static("SizeDelta", SizeDelta);
}

Tweens::Started GraphicTweens::Fade(Object& object, float alpha, float seconds) {
    const PropertyInfo* number = FindWritable(object, "alpha", Kind::Number);
    const PropertyInfo* member = number ? number : FindWritable(object, "color", Kind::Color);
    if (!member) throw Exception(Format("A {0} has nothing to fade", DynamicTypeOf(object).name));

    const Ref<Object> held = &object;
    const auto read = [=] { return member->Get(ToValue(held)); };
    const auto get = [=] { return number ? FromValue<float>(read()) : FromValue<Color>(read()).a; };
    const auto set = [=](float value) {
        member->Set(ToValue(held), number ? ToValue(value) : ToValue(FromValue<Color>(read()).WithAlpha(value)));
    };
    return Tweens::Of<float>(object, get, set, alpha, seconds);
}

Tweens::Started GraphicTweens::Tint(Object& object, Color color, float seconds) {
    const PropertyInfo* member = FindWritable(object, "color", Kind::Color);
    if (!member) throw Exception(Format("A {0} has no colour to tint", DynamicTypeOf(object).name));

    const Ref<Object> held = &object;
    const auto get = [=] { return FromValue<Color>(member->Get(ToValue(held))); };
    const auto set = [=](Color value) { member->Set(ToValue(held), ToValue(value)); };
    return Tweens::Of<Color>(object, get, set, color, seconds);
}

Ref<Component> GraphicTweens::FindBeside(const Component& component, bool fade) {
    for (const Ref<Component>& beside : component.GetComponents<Component>()) {
        if ((fade && FindWritable(*beside, "alpha", Kind::Number)) || FindWritable(*beside, "color", Kind::Color)) {
            return beside;
        }
    }
    return nullptr;
}

Tweens::Started GraphicTweens::AnchoredMove(RectTransform& rect, Vector2 end, float seconds) {
    return OfMember<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(rect, end, seconds);
}

Tweens::Started GraphicTweens::SizeDelta(RectTransform& rect, Vector2 end, float seconds) {
    return OfMember<&RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(rect, end, seconds);
}

void AudioTweens::Describe(TypeBuilder<AudioTweens>& type) {
    type.Static("Volume", Volume).Static("Pitch", Pitch);
}

Tweens::Started AudioTweens::Volume(AudioSource& source, float volume, float seconds) {
    return OfField<&AudioSource::volume>(source, volume, seconds);
}

Tweens::Started AudioTweens::Pitch(AudioSource& source, float pitch, float seconds) {
    return OfField<&AudioSource::pitch>(source, pitch, seconds);
}

void CameraTweens::Describe(TypeBuilder<CameraTweens>& type) {
    type.Static("OrthographicSize", OrthographicSize).Static("FieldOfView", FieldOfView);
}

Tweens::Started CameraTweens::OrthographicSize(Camera& camera, float size, float seconds) {
    return OfField<&Camera::orthographicSize>(camera, size, seconds);
}

Tweens::Started CameraTweens::FieldOfView(Camera& camera, float degrees, float seconds) {
    return OfField<&Camera::fieldOfView>(camera, degrees, seconds);
}

}  // namespace Engine::Tweening
