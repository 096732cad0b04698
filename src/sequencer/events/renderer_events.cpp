/*
 * Drives a shader property of an actor's renderer over the length of an event. At init an event
 * borrows the property block of its FRendererTrack, and each update turns time into progress for
 * ApplyProperty, which writes the value. Stopping clears the block, except for colour events,
 * which put a colour back instead. The mask event reuses the colour path by filling in both ends
 * of the tween when it triggers.
 */
#include "sequencer/events/renderer_events.h"

#include "engine/animation/particle_system.h"
#include "engine/content/texture.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/easing.h"
#include "sequencer/proto_helper.h"
#include "sequencer/renderer_track.h"

namespace Ravo {

using namespace Engine;

void FRendererEvent::Describe(TypeBuilder<FRendererEvent>& type) {
    type.Base<FEvent>().Field("PropertyName", &FRendererEvent::PropertyName, Stored);
}

// Null when the event has no track or sits on another kind of track, so callers test it. The
// pointer does not own the track.
FRendererTrack* FRendererEvent::RendererTrack() const {
    return dynamic_cast<FRendererTrack*>(Track().get());
}

void FRendererEvent::OnInit() {
    auto* track = RendererTrack();
    mBlock = track ? track->GetMaterialPropertyBlock() : nullptr;
}

// Empties the whole block, so any other override held in it goes along with PropertyName.
void FRendererEvent::OnStop() {
    if (mBlock) mBlock->Clear();
}

// Colour

void FRendererColorEvent::Describe(TypeBuilder<FRendererColorEvent>& type) {
    using T = FRendererColorEvent;
    type.Base<FRendererEvent>();
    DescribeHeldTween<&T::Tween>(type);
}

void FRendererColorEvent::SetDefaultValues() {
    PropertyName = "_Color";
    Tween = {{1, 1, 1, 0}, {1, 1, 1, 1}};
}

Color FRendererColorEvent::GetRendererColor() const {
    auto* track = RendererTrack();
    const auto sprite = track ? track->Renderer().As<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color : Color{1, 1, 1, 1};
}

// The sprite's colour is saved here because ApplyProperty overwrites it in place and OnStop needs
// the old one.
void FRendererColorEvent::OnInit() {
    FRendererEvent::OnInit();
    auto* track = RendererTrack();
    if (const auto sprite = track ? track->Renderer().As<SpriteRenderer>() : nullptr)
        mSpriteRendererColor = sprite->color;
}

void FRendererColorEvent::ApplyProperty(float t) {
    auto* track = RendererTrack();
    const auto renderer = track ? track->Renderer() : nullptr;
    if (!renderer) return;
    const Color color = Tween.GetValue(t);
    if (const auto sprite = renderer.As<SpriteRenderer>()) {
        sprite->color = color;
    } else if (renderer.As<ParticleSystemRenderer>()) {
        // This edits the shared material itself, so other renderers using that material change
        // too.
        if (const auto material = renderer->sharedMaterial()) material->SetColor(PropertyName, color);
    } else if (mBlock) {
        mBlock->SetColor(PropertyName, color);
    }
}

void FRendererColorEvent::OnStop() {
    auto* track = RendererTrack();
    const auto renderer = track ? track->Renderer() : nullptr;
    if (!renderer) return;
    if (const auto sprite = renderer.As<SpriteRenderer>())
        sprite->color = mSpriteRendererColor;
    else
        ApplyProperty(0);
}

// Mask

void FMaskEvent::Describe(TypeBuilder<FMaskEvent>& type) {
    type.Field("ColorTo", &FMaskEvent::ColorTo, Stored);
}

void FMaskEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.mask_event();
    // A message without a colour gives transparent black, not the opaque white the field starts
    // with.
    ColorTo = payload.has_colour_to() ? FProtoHelper::PColour2Color(payload.colour_to()) : Color{0, 0, 0, 0};
}

PEvent FMaskEvent::Encode() const {
    auto message = FEvent::Encode();
    *message.mutable_mask_event()->mutable_colour_to() = FProtoHelper::Color2PColour(ColorTo);
    return message;
}

void FMaskEvent::OnTrigger(float) {
    // The start is read at the trigger, so the tint begins from the colour shown then; OnStop
    // still returns to the one saved at init.
    Tween.From = GetRendererColor();
    Tween.To = ColorTo;
}

// Float and texture

void FRendererFloatEvent::Describe(TypeBuilder<FRendererFloatEvent>& type) {
    using T = FRendererFloatEvent;
    DescribeHeldTween<&T::Tween>(type);
}

void FRendererFloatEvent::SetDefaultValues() {
    // Keeps a name that is already set, unlike the colour event, which overwrites it.
    if (PropertyName.empty()) PropertyName = "_Alpha";
}

void FRendererFloatEvent::ApplyProperty(float t) {
    if (mBlock) mBlock->SetFloat(PropertyName, Tween.GetValue(t));
}

void FRendererTextureEvent::Describe(TypeBuilder<FRendererTextureEvent>& type) {
    type.Field("Texture", &FRendererTextureEvent::Texture, Stored);
}

void FRendererTextureEvent::ApplyProperty(float) {
    // Without a texture the property keeps what it had.
    if (mBlock && Texture) mBlock->SetTexture(PropertyName, Texture);
}

}  // namespace Ravo
