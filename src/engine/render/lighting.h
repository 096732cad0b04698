#pragma once

#include <span>

#include "engine/content/texture.h"
#include "engine/scene/behaviour.h"

namespace Engine {

enum class LightType { Directional = 1, Point = 2 };
/// `Trilight` blends the sky, equator and ground colours by where a surface faces. `Skybox` does the same.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };
enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
enum class LightmapsMode { NonDirectional, CombinedDirectional };
void Describe(TypeBuilder<LightType>& type);
void Describe(TypeBuilder<AmbientMode>& type);
void Describe(TypeBuilder<FogMode>& type);
void Describe(TypeBuilder<LightmapsMode>& type);

/// Shines along its z axis, or from its position, on lit surfaces that have no lightmap. It casts no shadow.
class Light final : public Behaviour {
public:
    static void Describe(TypeBuilder<Light>& type);

    static constexpr size_t kMaxShining = 4;

    /// Of the enabled lights, those that were enabled first.
    static std::span<Light* const> Shining();

    LightType type = LightType::Directional;
    Color color = kWhite;
    float intensity = 1;
    /// Where a point light has faded to nothing.
    float range = 10;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The light that comes from everywhere, and the fog. They outlast scenes.
class RenderSettings {
public:
    static void Describe(TypeBuilder<RenderSettings>& type);

    static inline AmbientMode ambientMode = AmbientMode::Flat;
    static inline Color ambientLight = kWhite;
    static inline Color ambientSkyColor = kWhite;
    static inline Color ambientEquatorColor = kWhite;
    static inline Color ambientGroundColor = kWhite;
    static inline float ambientIntensity = 1;

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;

    /// These two are only held.
    static inline int defaultReflectionResolution = 128;
    static inline float haloStrength = 0.5f;
};

struct LightmapData {
    static void Describe(TypeBuilder<LightmapData>& type);

    std::shared_ptr<Texture> lightmapColor;
    /// Only held: it would matter to bumpy surfaces, which no shader draws.
    std::shared_ptr<Texture> lightmapDir;
};

/// The baked light that a renderer's `lightmapIndex` refers to.
class LightmapSettings {
public:
    static void Describe(TypeBuilder<LightmapSettings>& type);

    static std::vector<LightmapData>& lightmaps();
    static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

}  // namespace Engine
