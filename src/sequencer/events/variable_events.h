#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/maths.h"
#include "sequencer/event.h"

namespace Engine {
struct PropertyInfo;
}

namespace Ravo {

/// Tweens a member, found by name through the type descriptions, of a component of its actor. Files store no
/// member; an event from a file runs its default tween on nothing until scripts name a class and a member.
template <class T>
class FTweenVariableEvent : public FEvent {
public:
    int EasingType = 0;
    T From{};
    T To{};

    const std::string& ClassName() const { return mClassName; }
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
    void OnFinish() override { ApplyProperty(1); }
    void ApplyProperty(float t);

    template <class Self>
    static void DescribeTween(Engine::TypeBuilder<Self>& type);

private:
    std::string mClassName;
    std::string mVariableName;
    Engine::Ref<Engine::Component> mScriptReference;
    const Engine::PropertyInfo* mMember = nullptr;
};

class FTweenFloatEvent final : public FTweenVariableEvent<float> {
public:
    static void Describe(Engine::TypeBuilder<FTweenFloatEvent>& type);
    void SetDefaultValues() override { From = 0, To = 1; }
};

class FTweenColorEvent final : public FTweenVariableEvent<Engine::Color> {
public:
    static void Describe(Engine::TypeBuilder<FTweenColorEvent>& type);
    void SetDefaultValues() override { From = {1, 1, 1, 0}, To = {1, 1, 1, 1}; }
};

class FTweenVector2Event final : public FTweenVariableEvent<Engine::Vector2> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector2Event>& type);
    void SetDefaultValues() override { From = Engine::Vector2(0), To = Engine::Vector2(1); }
};

class FTweenVector3Event final : public FTweenVariableEvent<Engine::Vector3> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector3Event>& type);
    void SetDefaultValues() override { From = Engine::Vector3(0), To = Engine::Vector3(1); }
};

class FTweenVector4Event final : public FTweenVariableEvent<Engine::Vector4> {
public:
    static void Describe(Engine::TypeBuilder<FTweenVector4Event>& type);
    void SetDefaultValues() override { From = Engine::Vector4(0), To = Engine::Vector4(1); }
};

}  // namespace Ravo
