/*
 * Emits particles on a clock of its own and draws them as squares. Each step moves the clock,
 * drops the particles whose life is over, then adds those due since the last step, first the
 * bursts and then the steady rate. A particle keeps only its birth, lifetime, origin and velocity;
 * the renderer works out place, size and colour from its age when they are needed. The random
 * numbers of a particle come from the seed and its serial number alone, not from the order of
 * emission.
 */
#include "engine/animation/particle_system.h"

#include "engine/animation/keys.h"
#include "engine/render/camera.h"

namespace Engine {
namespace {

// These bound the duration, which is a divisor in `ForEachBeat` and so must not be zero. The
// longest time also caps the rate and a simulated step.
constexpr float kShortestRound = 0.01f;
constexpr float kLongestTime = 1e6f;

/// Random numbers that depend on nothing but the state they start from.
struct Dice {
    std::uint64_t state;

    // The steps of splitmix64 without its last xor, which would not change the top 24 bits. Only
    // those are used: a float holds them exactly, and the result stays below 1.
    float Next() {
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        return static_cast<float>(bits >> 40) / (1 << 24);
    }
    float Within(Vector2 range) { return Lerp(range.x, range.y, Next()); }

    /// Within `spread` degrees of the y axis.
    Vector3 Direction(float spread, bool isFlat) {
        const float widest = glm::radians(Clamp(spread, 0, 180));
        // Drawing the cosine evenly spreads directions evenly over the sphere; drawing the angle
        // would crowd them around the axis. On a plane the angle itself is even.
        const float tilt = isFlat ? Within({-widest, widest}) : std::acos(Within({std::cos(widest), 1}));
        const float turn = isFlat ? 0 : Within({0, 2 * kPi});
        return {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    }
};

/// Calls `happen` with the number and the time of the first beats from `from` up to but without `to`.
void ForEachBeat(double period, double from, double to, auto happen) {
    // Times are multiples of the period, not running sums, so they do not drift with the steps.
    // With a period of 0.25, from 0.3 to 0.8 gives beats 2 and 3, at 0.5 and 0.75. A beat exactly
    // at `to` is left to the next call, so none comes twice.
    auto beat = ToInt<std::uint32_t>(std::ceil(from / period));
    for (int count = 0; count < ParticleSystem::kParticleLimit && beat * period < to; ++count, ++beat)
        happen(std::uint64_t{beat}, beat * period);
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration, Stored)
        .Field("loop", &ParticleSystem::loop, Stored)
        .Field("playOnAwake", &ParticleSystem::playOnAwake, Stored)
        .Field("rate", &ParticleSystem::rate, Stored)
        .Field("burst", &ParticleSystem::burst, Stored)
        .Field("maxParticles", &ParticleSystem::maxParticles, Stored)
        .Field("seed", &ParticleSystem::seed, Stored)
        .Field("lifetime", &ParticleSystem::lifetime, Stored)
        .Field("speed", &ParticleSystem::speed, Stored)
        .Field("radius", &ParticleSystem::radius, Stored)
        .Field("spread", &ParticleSystem::spread, Stored)
        .Field("isFlat", &ParticleSystem::isFlat, Stored)
        .Field("acceleration", &ParticleSystem::acceleration, Stored)
        .Field("inWorldSpace", &ParticleSystem::inWorldSpace, Stored)
        .Field("startSize", &ParticleSystem::startSize, Stored)
        .Field("endSize", &ParticleSystem::endSize, Stored)
        .Field("startColor", &ParticleSystem::startColor, Stored)
        .Field("endColor", &ParticleSystem::endColor, Stored)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("isPaused", &ParticleSystem::isPaused)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Property("time", &ParticleSystem::time)
        .Method("Play", &ParticleSystem::Play, Defaults(true))
        .Method("Pause", &ParticleSystem::Pause, Defaults(true))
        .Method("Stop", &ParticleSystem::Stop, Defaults(true))
        .Method("Clear", &ParticleSystem::Clear, Defaults(true))
        .Method("Simulate", &ParticleSystem::Simulate, Defaults(true, true));
}

float ParticleSystem::time() const {
    return WrapTime(static_cast<float>(mClock), duration, loop);
}

void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& act) {
    if (!withChildren) return act(*this);
    for (const Ref<ParticleSystem> system : GetComponentsInChildren<ParticleSystem>(true)) act(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A paused system only resumes, even if it had stopped emitting; the exchange lifts the
        // pause either way.
        if (!std::exchange(system.mIsPaused, false) && !system.mIsEmitting) system.StartEmitting();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.mIsPaused = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    // The pause must go too, or the particles left would hang still.
    ForEach(withChildren, [](ParticleSystem& system) { system.mIsEmitting = system.mIsPaused = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.mParticles.clear(); });
}

// Calls `Advance` directly, so it works on a paused system as well. Without `restart`, a system
// that has stopped emitting only ages its particles.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [=](ParticleSystem& system) {
        if (restart) {
            system.mParticles.clear();
            system.StartEmitting();
        }
        system.Advance(Clamp(seconds, 0, kLongestTime));
        system.mIsPaused = true;
    });
}

void ParticleSystem::Awake() {
    gameObject()->GetOrAddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    Animated::OnEnable();
    // Without children, as each system below follows its own `playOnAwake`.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Without this, `Play` would find it still emitting when enabled again and would not start
    // afresh.
    Stop(false);
    Clear(false);
}

void ParticleSystem::Animate(float seconds) {
    if (isPlaying()) Advance(seconds);
}

void ParticleSystem::StartEmitting() {
    // Keeps the age of particles still in flight: at clock 5, a birth at 4 becomes -1, and the age
    // stays 1 when the clock returns to 0.
    for (Particle& particle : mParticles) particle.birth -= mClock;
    mClock = 0;
    mIsEmitting = true;
}

void ParticleSystem::Advance(double seconds) {
    const double before = std::exchange(mClock, mClock + seconds);
    // Comes before emission so that the dead free their places under `maxParticles`. The negated
    // test also drops a particle whose age or lifetime is not a number.
    std::erase_if(mParticles, [&](const Particle& particle) { return !(AgeOf(particle) < particle.lifetime); });
    if (!mIsEmitting) return;
    const double end = loop ? mClock : std::min<double>(mClock, Clamp(duration, kShortestRound, kLongestTime));
    // Anything born longer ago than the longest lifetime is over already, so a long step skips it.
    EmitBetween(std::max(before, mClock - std::max(lifetime.x, lifetime.y)), end);
    // With a duration of 1 and no loop, a step from 0.9 to 1.2 emits up to 1 and then stops.
    mIsEmitting = end == mClock;
}

void ParticleSystem::EmitBetween(double from, double to) {
    int burstBudget = kParticleLimit;
    ForEachBeat(Clamp(duration, kShortestRound, kLongestTime), from, to, [&](std::uint64_t round, double birth) {
        // The complement counts down from the largest number while the steady serials count up
        // from 0, so the two do not share random numbers. The budget covers all rounds of one
        // call.
        for (int index = 0; index < burst && burstBudget > 0; ++index, --burstBudget)
            Emit(birth, ~(round * kParticleLimit + index));
    });
    if (rate > 0) {
        const double period = 1.0 / std::min(rate, kLongestTime);
        ForEachBeat(period, from, to, [&](std::uint64_t serial, double birth) { Emit(birth, serial); });
    }
}

void ParticleSystem::Emit(double birth, std::uint64_t serial) {
    if (particleCount() >= std::min(maxParticles, kParticleLimit)) return;
    // The seed fills the upper half and the steady serials the lower. Multiplying by an odd number
    // keeps different sums different.
    Dice dice{(serial + (static_cast<std::uint64_t>(seed) << 32)) * 0xD1342543DE82EF95};
    const float life = dice.Within(lifetime);
    // The root fills a flat disc evenly: a quarter of the particles start within half the radius.
    const float distance = radius * std::sqrt(dice.Next());
    const float pace = dice.Within(speed);
    // Braces evaluate from left to right, which fixes the order of the draws.
    Particle particle{birth, life, dice.Direction(180, isFlat) * distance, dice.Direction(spread, isFlat) * pace};
    if (inWorldSpace) {
        particle.origin = transform()->TransformPoint(particle.origin);
        particle.velocity = transform()->TransformVector(particle.velocity);
    }
    // Its own lifetime may be shorter than the longest one, so it can be over before the step
    // ends.
    if (AgeOf(particle) < life) mParticles.push_back(particle);
}

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>& type) {
    type.Base<Renderer>();
}

template <class Visitor>
void ParticleSystemRenderer::VisitParticles(Visitor visit) {
    if (!mSystem) mSystem = GetComponent<ParticleSystem>();
    if (!mSystem) return;
    const ParticleSystem& system = *mSystem;
    const Matrix4x4 toWorld = system.inWorldSpace ? Matrix4x4(1) : transform()->localToWorldMatrix();
    // The length of the x axis stands for the scale in every direction.
    const float scale = glm::length(Vector3(toWorld[0]));
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const float age = system.AgeOf(particle), spent = age / particle.lifetime;
        const Vector3 place =
            MultiplyPoint(toWorld, particle.origin + (particle.velocity + system.acceleration * (age / 2)) * age);
        const float size = scale * Lerp(system.startSize, system.endSize, spent);
        if (IsFinite(Vector4(place, size))) visit(place, size, Lerp(system.startColor, system.endColor, spent));
    }
}

// Takes in the object's position even without particles. A whole size each way leaves room for the
// corners however the square is turned.
Bounds ParticleSystemRenderer::bounds() {
    Bounds all{transform()->position()};
    VisitParticles([&](Vector3 place, float size, Color) {
        all.Encapsulate(place - size);
        all.Encapsulate(place + size);
    });
    return all;
}

void ParticleSystemRenderer::Draw(Batcher& batcher) {
    const Quaternion facing = batcher.camera()->transform()->rotation();
    mGeometry.Clear();
    VisitParticles([&](Vector3 place, float size, Color color) {
        Quad quad = MakeQuad({-size / 2, -size / 2, size, size}, {0, 0, 1, 1}, Color32::From(color));
        for (Vertex& corner : quad) corner.position = place + facing * corner.position;
        mGeometry.AddQuad(quad);
    });
    DrawItem item = NewItem();
    // The corners are already in world space.
    item.localToWorld = Matrix4x4(1);
    item.vertices = mGeometry.vertices;
    item.indices = mGeometry.indices;
    batcher.Add(item);
}

}  // namespace Engine
