#include "engine/tween/tween.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/tween/smooth_path.h"

namespace Engine::Tweening {
namespace {

template <class T>
Tweens::Started Of(Object& target, std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
    const Tweens::Started tween = Tweens::To(std::move(get), std::move(set), end, seconds);
    tween->target = &target;
    return tween;
}

template <auto Get, auto Set>
Tweens::Started OfTransform(Transform& transform, Vector3 end, float seconds) {
    const Ref<Transform> held = &transform;
    return Of<Vector3>(
        transform, [=] { return std::invoke(Get, *held); }, [=](Vector3 value) { std::invoke(Set, *held, value); }, end,
        seconds);
}

const PropertyInfo* FindWritable(const Object& object, std::string_view name, Kind kind) {
    const PropertyInfo* member = DynamicTypeOf(object).FindProperty(name);
    return member && member->set && member->shape->kind == kind ? member : nullptr;
}

}  // namespace

void Tween::Describe(TypeBuilder<Tween>& type) {
    type.Field("ease", &Tween::ease)
        .Field("delay", &Tween::delay)
        .Field("id", &Tween::id)
        .Field("target", &Tween::target)
        .Field("onUpdate", &Tween::onUpdate)
        .Field("onComplete", &Tween::onComplete)
        .Property("isActive", &Tween::isActive)
        .Method("Kill", &Tween::Kill, Defaults(false));
}

void Tween::Kill(bool complete) {
    if (!std::exchange(mIsActive, false)) return;
    const std::shared_ptr<Tween> self = shared_from_this();
    if (complete && (target || target.id() == 0)) ShowAt(1, true);
    // A script's function may well hold the tween that holds it.
    mBegin = nullptr;
    mShow = nullptr;
    onUpdate.Clear();
    onComplete.Clear();
}

void Tween::Advance(float seconds) {
    if (!target && target.id() != 0) return Kill();
    mElapsed += seconds;
    const double running = mElapsed - delay;
    if (running < 0) return;
    if (!(running + kTimeTolerance < mDuration)) return Kill(true);
    ShowAt(Ease(ease, 0, 1, static_cast<float>(running / mDuration)), false);
}

void Tween::ShowAt(float fraction, bool isLast) {
    const bool shown = Guarded([&] {
        std::shared_ptr<Show> show = mShow;
        if (!show) show = std::make_shared<Show>(std::function(mBegin)());
        if (!mIsActive && !isLast) return;
        mShow = show;
        (*show)(fraction);
    });
    if (!shown) return Kill();
    RaiseGuarded(onUpdate);
    if (isLast) RaiseGuarded(onComplete);
}

struct Tweens::Running {
    Running() {
        FrameLoop::At(Stage::Tweens).Add(this, &Running::Step);
        FrameLoop::At(Stage::Shutdown).Add([] { KillAll(); });
    }

    void Step() {
        for (size_t index = 0, count = tweens.size(); index < count; ++index) {
            if (Tween& tween = *tweens[index]; tween.isActive()) tween.Advance(Time::deltaTime());
        }
        std::erase_if(tweens, [](const Started& tween) { return !tween->isActive(); });
    }

    /// Only `Step` takes any out.
    std::vector<Started> tweens;
};

void Tweens::Describe(TypeBuilder<Tweens>& type) {
    type.Static("To", To<float>)
        .Static("To", To<Vector2>)
        .Static("To", To<Vector3>)
        .Static("To", To<Vector4>)
        .Static("To", To<Color>)
        .Static("Move", Move)
        .Static("LocalMove", LocalMove)
        .Static("Scale", Scale)
        .Static("Path", Path, Defaults(10))
        .Static("Fade", Fade)
        .Static("KillById", KillById, Defaults(false))
        .Static("KillByTarget", KillByTarget, Defaults(false))
        .Static("KillAll", KillAll, Defaults(false));
}

Tweens::Started Tweens::Start(Ref<Object> target, float seconds, std::function<Tween::Show()> begin) {
    const Started tween = std::make_shared<Tween>(std::move(begin), seconds);
    tween->target = target;
    return Immortal<Running>().tweens.emplace_back(tween);
}

Tweens::Started Tweens::Move(Transform& transform, Vector3 end, float seconds) {
    return OfTransform<&Transform::position, &Transform::SetPosition>(transform, end, seconds);
}

Tweens::Started Tweens::LocalMove(Transform& transform, Vector3 end, float seconds) {
    return OfTransform<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end, seconds);
}

Tweens::Started Tweens::Scale(Transform& transform, Vector3 end, float seconds) {
    return OfTransform<&Transform::localScale, &Transform::SetLocalScale>(transform, end, seconds);
}

Tweens::Started Tweens::Path(Transform& transform, std::vector<Vector3> points, float seconds, int resolution) {
    const Ref<Transform> held = &transform;
    return Start(held, seconds, [=] {
        return [=, path = SmoothPath(held->position(), points, resolution)](float fraction) {
            held->SetPosition(path.At(fraction));
        };
    });
}

Tweens::Started Tweens::Fade(Object& object, float alpha, float seconds) {
    const PropertyInfo* number = FindWritable(object, "alpha", Kind::Number);
    const PropertyInfo* member = number ? number : FindWritable(object, "color", Kind::Color);
    if (!member) throw Exception(Format("A {0} has nothing to fade", DynamicTypeOf(object).name));

    const Ref<Object> held = &object;
    const auto read = [=] { return member->Get(ToValue(held)); };
    const auto get = [=] { return number ? FromValue<float>(read()) : FromValue<Color>(read()).a; };
    const auto set = [=](float value) {
        member->Set(ToValue(held), number ? ToValue(value) : ToValue(FromValue<Color>(read()).WithAlpha(value)));
    };
    return Of<float>(object, get, set, alpha, seconds);
}

int Tweens::KillIf(bool complete, const std::function<bool(const Tween&)>& fits) {
    const std::vector<Started>& tweens = Immortal<Running>().tweens;
    int killed = 0;
    for (size_t index = 0, count = tweens.size(); index < count; ++index) {
        if (!tweens[index]->isActive() || !fits(*tweens[index])) continue;
        tweens[index]->Kill(complete);
        ++killed;
    }
    return killed;
}

int Tweens::KillById(int id, bool complete) {
    return KillIf(complete, [&](const Tween& tween) { return id != 0 && tween.id == id; });
}

int Tweens::KillByTarget(Ref<Object> target, bool complete) {
    return KillIf(complete, [&](const Tween& tween) { return target.id() != 0 && tween.target == target; });
}

int Tweens::KillAll(bool complete) {
    return KillIf(complete, [](const Tween&) { return true; });
}

}  // namespace Engine::Tweening
