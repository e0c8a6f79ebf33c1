#pragma once
// ParticleSystem: sparks, puffs, smoke and debris. Particles are emitted at a rate and in bursts
// from a shape, each with a lifetime, speed, size, colour and rotation picked from ranges; they
// fall with gravity, slow with drag, and change colour and size over their life. A system runs
// for `duration` seconds per cycle, repeating when it loops. Simulation in local space moves the
// particles with the emitter; in world space they stay behind. The emitter's scale scales the
// shape, speeds and sizes. Particles are sprites (plain squares without one) sorted like any
// drawable.
//
// Play, Stop, Clear and IsAlive act on child systems too unless told otherwise. Each system draws
// its randomness from its own generator, seeded from engine::Random when it starts playing, so a
// run seeded with Random::InitState repeats its effects exactly.
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/fx/ParticleTypes.h"

namespace engine {

class ParticleSystem : public Drawable {
    TY_TYPE(ParticleSystem)
public:
    // --- main ---
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};  // degrees
    ColorRange startColor;
    float gravityModifier = 0;      // times the world's gravity (0, -9.81)
    float drag = 0;                 // fraction of the speed lost per second
    FloatRange angularVelocity{0};  // degrees per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;  // keeps running at time scale 0
    int maxParticles = 1000;

    // --- emission ---
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // --- shape ---
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float coneAngle = 25;  // degrees from local up at the edge of the cone's base
    Vector2 boxSize{1, 1};
    bool emitFromEdge = false;  // circle: from the rim only
    bool randomDirection = false;

    // --- over lifetime (empty: unchanged) ---
    std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour
    std::vector<FloatKey> sizeOverLifetime;   // multiplies the start size

    // --- renderer ---
    AssetRef<Sprite> sprite;
    BlendMode blendMode = BlendMode::Alpha;

    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float rotation = 0;
        float angularVelocity = 0;
        float size = 1;
        Color color = Color::White();
        float lifetime = 1;
        float age = 0;
    };

    // Starts (or resumes after Pause) emitting; a system still emitting carries on.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lives unless told to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Shows and plays the effect's object, or stops it and hides the object (an effect carried by a
    // thing that switches it on and off, such as a jetpack's flame or a music box's notes).
    void SetShown(bool shown);
    void Clear(bool withChildren = true);
    // Emitting, or some particle still alive (here or in a child).
    bool IsAlive(bool withChildren = true) const;
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `seconds` as a frame would.
    void Simulate(float seconds);

    // Playing: emitting, or its last cycle's particles still alive (until Stop).
    bool isPlaying() const { return !paused_ && (playing_ || (!stopped_ && !particles_.empty())); }
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world space.
    Vector2 WorldPosition(const Particle& p) const;
    // Size and colour now, over-lifetime curves applied (before the emitter's scale).
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Step(float dt);
    void EmitOne();
    void EmitBursts(double upTo);
    float ScaleFactor() const;

    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;
    ParticleRandom random_;
    double time_ = 0;  // into the current cycle
    double delayLeft_ = 0;
    double emitCarry_ = 0;  // fractional particles owed by the rate
    bool playing_ = false;  // Play was called and emission has not ended or stopped
    bool paused_ = false;
    bool seeded_ = false;
    bool stopped_ = false;  // by Stop (not by the end of a cycle)
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
