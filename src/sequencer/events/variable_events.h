/*
 * Events that tween one component member of a float, colour or vector type. Trigger and update
 * both turn the elapsed seconds into progress and write the tween's value at that progress; the
 * finish writes the value at 1. Writing starts once OnInit has resolved both names, which each
 * name setter asks for again. The concrete classes differ in value type and default tween.
 */
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/maths.h"
#include "sequencer/event.h"
#include "sequencer/tween.h"

namespace Engine {
struct PropertyInfo;
}

namespace Ravo {

/// Tweens a member, found by name through the type descriptions, of a component of its actor. Files store no
/// member; an event from a file runs its default tween on nothing until scripts name a class and a member.
template <class T>
class FTweenVariableEvent : public FEvent {
public:
    FTween<T> Tween;

    const std::string& ClassName() const { return mClassName; }
    // Looks the target up again at once, so the two names can be set in either order: after the
    // first the member is still null, and the second completes the pair.
    void SetClassName(std::string name) {
        mClassName = std::move(name);
        OnInit();
    }
    const std::string& VariableName() const { return mVariableName; }
    void SetVariableName(std::string name) {
        mVariableName = std::move(name);
        OnInit();
    }
    T GetValueAt(float t) const;

protected:
    void OnInit() override;
    void OnTrigger(float seconds) override { OnUpdateEvent(seconds); }
    void OnUpdateEvent(float seconds) override { ApplyProperty(Progress(seconds)); }
    // The last update may fall short of the end, so the finish writes t = 1 itself.
    void OnFinish() override { ApplyProperty(1); }
    void ApplyProperty(float t);

    template <class Self>
    static void DescribeTween(Engine::TypeBuilder<Self>& type);

private:
    std::string mClassName;
    std::string mVariableName;
    Engine::Ref<Engine::Component> mScriptReference;
    // Not owned. OnInit sets it only after it has found the component.
    const Engine::PropertyInfo* mMember = nullptr;
};

class FTweenFloatEvent final : public FTweenVariableEvent<float> {
public:
    static void Describe(Engine::TypeBuilder<FTweenFloatEvent>& type);
    void SetDefaultValues() override { Tween = {0, 1}; }
};

class FTweenColorEvent final : public FTweenVariableEvent<Engine::Color> {
public:
    static void Describe(Engine::TypeBuilder<FTweenColorEvent>& type);
    // White throughout; only alpha runs, from 0 to 1.
    void SetDefaultValues() override { Tween = {{1, 1, 1, 0}, {1, 1, 1, 1}}; }
};

class FTweenVector2Event final : public FTweenVariableEvent<Engine::Vector2> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector2Event>& type);
    void SetDefaultValues() override { Tween = {Engine::Vector2(0), Engine::Vector2(1)}; }
};

class FTweenVector3Event final : public FTweenVariableEvent<Engine::Vector3> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector3Event>& type);
    void SetDefaultValues() override { Tween = {Engine::Vector3(0), Engine::Vector3(1)}; }
};

class FTweenVector4Event final : public FTweenVariableEvent<Engine::Vector4> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector4Event>& type);
    void SetDefaultValues() override { Tween = {Engine::Vector4(0), Engine::Vector4(1)}; }
};

}  // namespace Ravo
