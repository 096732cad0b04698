#pragma once

#include "engine/animation/animated.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Sends out particles, each of which flies in a straight line or falls. The same seed gives the same particles at the
/// same time, whatever the steps that led there. "With children" takes in every system below it, active or not.
class ParticleSystem final : public Animated {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    static constexpr int kParticleLimit = 10'000;

    struct Particle {
        double birth;
        float lifetime;
        Vector3 origin;
        Vector3 velocity;
    };

    /// Seconds for which it emits, once or round after round.
    float duration = 1;
    bool loop = true;
    /// Whether it plays each time it is enabled. Disabling it stops and clears it.
    bool playOnAwake = true;
    /// Particles a second, and particles at the start of each round.
    float rate = 10;
    int burst = 0;
    int maxParticles = 1000;
    int seed = 0;

    /// The least and the most that a particle gets.
    Vector2 lifetime{1};
    Vector2 speed{1};
    /// Particles start within `radius` of the middle and fly within `spread` degrees of its y axis.
    float radius = 0;
    float spread = 180;
    /// Whether they stay on its x and y.
    bool isFlat = true;
    Vector3 acceleration;
    /// Whether they stay behind when it moves. Their sizes and `acceleration` are then the world's.
    bool inWorldSpace = false;

    /// At birth, and at the end of life.
    float startSize = 1, endSize = 1;
    Color startColor = kWhite, endColor = kWhite;

    /// Whether it emits or still has particles, and is not paused.
    bool isPlaying() const { return !mIsPaused && (mIsEmitting || !mParticles.empty()); }
    bool isPaused() const { return mIsPaused; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    /// Seconds into the round.
    float time() const;

    /// Goes on after a pause, starts afresh when it has stopped emitting, and else does nothing.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Stops emitting; the particles live out their time.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Moves on by `seconds`, from the start if `restart`, and pauses there.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// For the renderer.
    std::span<const Particle> particles() const { return mParticles; }
    float AgeOf(const Particle& particle) const { return static_cast<float>(mClock - particle.birth); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float seconds) override;

    void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& act);
    void StartEmitting();
    void Advance(double seconds);
    void EmitBetween(double from, double to);
    void Emit(double birth, std::uint64_t serial);

    std::vector<Particle> mParticles;
    /// Seconds since it started emitting.
    double mClock = 0;
    bool mIsEmitting = false;
    bool mIsPaused = false;
};

/// Draws the particles of the system on its object, as squares that face the camera. A system that wakes without one
/// adds it.
class ParticleSystemRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystemRenderer>& type);

private:
    Bounds LocalBounds() override { return {}; }
    Bounds bounds() override;
    void Draw(Batcher& batcher) override;

    /// Calls `visit` with the place, the size and the colour of each particle, in the world.
    template <class Visitor>
    void VisitParticles(Visitor visit);

    Ref<ParticleSystem> mSystem;
    Geometry mGeometry;
};

}  // namespace Engine
