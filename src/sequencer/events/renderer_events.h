#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "sequencer/event.h"
#include "sequencer/tween.h"

namespace Engine {
class MaterialPropertyBlock;
class Texture;
}  // namespace Engine

namespace Ravo {

class FRendererTrack;

/// The base of the events that animate a shader property of their actor's renderer, through their renderer track.
class FRendererEvent : public FEvent {
public:
    using DescribedBase = FRendererEvent;
    static void Describe(Engine::TypeBuilder<FRendererEvent>& type);

    std::string PropertyName;
    FRendererTrack* RendererTrack() const;

protected:
    void OnInit() override;
    void OnUpdateEvent(float seconds) override { ApplyProperty(Progress(seconds)); }
    void OnStop() override;
    virtual void ApplyProperty(float t) = 0;

    Engine::MaterialPropertyBlock* mBlock = nullptr;
};

/// Tweens a colour: a sprite's own, a particle material's, or an override of any other renderer.
class FRendererColorEvent : public FRendererEvent {
public:
    using DescribedBase = FRendererColorEvent;
    static void Describe(Engine::TypeBuilder<FRendererColorEvent>& type);

    FTweenColor Tween{{1, 1, 1, 0}, {1, 1, 1, 1}};

    /// A sprite renderer's colour; white for any other.
    Engine::Color GetRendererColor() const;
    void SetDefaultValues() override;

protected:
    void OnInit() override;
    void OnStop() override;
    void ApplyProperty(float t) override;

private:
    Engine::Color mSpriteRendererColor{1, 1, 1, 1};
};

/// Tints its actor from the colour it has toward a stored one.
class FMaskEvent final : public FRendererColorEvent {
public:
    static void Describe(Engine::TypeBuilder<FMaskEvent>& type);

    Engine::Color ColorTo{1, 1, 1, 1};

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnTrigger(float) override;
};

/// Tweens a float override, "_Alpha" unless told otherwise.
class FRendererFloatEvent final : public FRendererEvent {
public:
    static void Describe(Engine::TypeBuilder<FRendererFloatEvent>& type);

    FTweenFloat Tween{0, 1};

    void SetDefaultValues() override;

protected:
    void ApplyProperty(float t) override;
};

/// Sets a texture override for the length of the event.
class FRendererTextureEvent final : public FRendererEvent {
public:
    static void Describe(Engine::TypeBuilder<FRendererTextureEvent>& type);

    std::shared_ptr<Engine::Texture> Texture;

protected:
    void ApplyProperty(float t) override;
};

}  // namespace Ravo
