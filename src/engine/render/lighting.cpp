/*
 * Keeps the list of enabled lights and describes the types for light, fog and lightmaps to the
 * reflection system. Each light enters the list when it is enabled and leaves it when it is
 * disabled, and `Shining` hands out the front of that one list. The settings classes hold static
 * state only, so they are described through the addresses of that state and not through an object.
 */
#include "engine/render/lighting.h"

#include "engine/core/immortal.h"

namespace Engine {
namespace {

std::vector<Light*>& EnabledLights() {
    // The pointers own nothing, so an entry is good only as long as `OnDisable` runs before its
    // light is destroyed.
    return Immortal<std::vector<Light*>>();
}

}  // namespace

void Describe(TypeBuilder<LightType>& type) {
    type.Value("Directional", LightType::Directional).Value("Point", LightType::Point);
}

void Describe(TypeBuilder<AmbientMode>& type) {
    using enum AmbientMode;
    type.Value("Skybox", Skybox).Value("Trilight", Trilight).Value("Flat", Flat);
}

void Describe(TypeBuilder<FogMode>& type) {
    using enum FogMode;
    type.Value("Linear", Linear).Value("Exponential", Exponential).Value("ExponentialSquared", ExponentialSquared);
}

void Describe(TypeBuilder<LightmapsMode>& type) {
    using enum LightmapsMode;
    type.Value("NonDirectional", NonDirectional).Value("CombinedDirectional", CombinedDirectional);
}

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("type", &Light::type, Stored)
        .Field("color", &Light::color, Stored)
        .Field("intensity", &Light::intensity, Stored)
        .Field("range", &Light::range, Stored);
}

std::span<Light* const> Light::Shining() {
    // With six enabled lights this covers the first four, with two it covers both; `first` may not
    // be asked for more than there are. The span looks into the list itself, so fetch it anew
    // after a light is enabled or disabled.
    return std::span(EnabledLights()).first(std::min(EnabledLights().size(), kMaxShining));
}

void Light::OnEnable() {
    // Adding at the back keeps the list in order of enabling, which `Shining` relies on. A light
    // that is switched off and on again goes behind the others.
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    // Those behind it move up, so a fifth light becomes one of the first four.
    std::erase(EnabledLights(), this);
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& type) {
    type.StaticField("ambientMode", &ambientMode)
        .StaticField("ambientLight", &ambientLight)
        .StaticField("ambientSkyColor", &ambientSkyColor)
        .StaticField("ambientEquatorColor", &ambientEquatorColor)
        .StaticField("ambientGroundColor", &ambientGroundColor)
        .StaticField("ambientIntensity", &ambientIntensity)
        .StaticField("fog", &fog)
        .StaticField("fogMode", &fogMode)
        .StaticField("fogColor", &fogColor)
        .StaticField("fogDensity", &fogDensity)
        .StaticField("fogStartDistance", &fogStartDistance)
        .StaticField("fogEndDistance", &fogEndDistance)
        .StaticField("defaultReflectionResolution", &defaultReflectionResolution)
        .StaticField("haloStrength", &haloStrength);
}

void LightmapData::Describe(TypeBuilder<LightmapData>& type) {
    type.Constructor<>()
        .Field("lightmapColor", &LightmapData::lightmapColor, Stored)
        .Field("lightmapDir", &LightmapData::lightmapDir, Stored);
}

void LightmapSettings::Describe(TypeBuilder<LightmapSettings>& type) {
    // `lightmaps()` is called once, here, and the address of what it returns is kept, so it has to
    // return the same list for good.
    type.StaticField("lightmaps", &lightmaps()).StaticField("lightmapsMode", &lightmapsMode);
}

std::vector<LightmapData>& LightmapSettings::lightmaps() {
    return Immortal<std::vector<LightmapData>>();
}

}  // namespace Engine
