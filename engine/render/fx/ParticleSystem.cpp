/*
 * Simulates and draws a set of short-lived particles. Each update goes through Step, which first
 * ages and moves the living particles, then spends the start delay, and finally emits what the
 * rate and the bursts owe for the elapsed time. Play resets the cycle's clock, delay, carry and
 * burst counters, which Step then advances. Local particles go through the transform when drawn,
 * while world particles take it once at birth; drawing, bounds and emission all have to keep to
 * that split.
 */
#include "engine/render/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

TY_REGISTER(ParticleSystem) {
    type.Base<Drawable>();
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startDelay", &ParticleSystem::startDelay);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startRotation", &ParticleSystem::startRotation);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("drag", &ParticleSystem::drag);
    type.Field("angularVelocity", &ParticleSystem::angularVelocity);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.EnumNames<ParticleSpace>("simulationSpace",
                                  {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("shape", &ParticleSystem::shape);
    type.EnumNames<ParticleShape>(
        "shape",
        {{"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}});
    type.Field("radius", &ParticleSystem::radius);
    type.Field("coneAngle", &ParticleSystem::coneAngle);
    type.Field("boxSize", &ParticleSystem::boxSize);
    type.Field("emitFromEdge", &ParticleSystem::emitFromEdge);
    type.Field("randomDirection", &ParticleSystem::randomDirection);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    type.Field("sprite", &ParticleSystem::sprite);
    type.Field("blendMode", &ParticleSystem::blendMode);
    type.EnumNames<BlendMode>("blendMode", {{"Alpha", BlendMode::Alpha},
                                            {"Additive", BlendMode::Additive},
                                            {"Multiply", BlendMode::Multiply},
                                            {"Opaque", BlendMode::Opaque}});
}

namespace {

constexpr Vector2 kGravity{0, -9.81f};
constexpr double kEpsilon = 1e-9;

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// This system is put in front if the child lookup left it out, so callers can rely on it being in
// the list.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Resuming only lifts the pause: clock, delay and burst counters stay as they were. A
        // system paused after its emission had ended therefore just lets its particles move again,
        // and needs another Play to start a new cycle.
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        ps->stopped_ = false;
        if (ps->playing_) continue;
        ps->playing_ = true;
        ps->time_ = 0;
        ps->delayLeft_ = std::max(0.0f, ps->startDelay);
        ps->emitCarry_ = 0;
        ps->burstsFired_.assign(ps->bursts.size(), 0);
        // Two 32-bit draws from the shared generator make one 64-bit seed. Each fresh start uses
        // them up, so the order in which systems start affects a repeated run.
        ps->random_.Seed((static_cast<uint64_t>(Random::NextU32()) << 32) | Random::NextU32());
        ps->seeded_ = true;
    }
}

void ParticleSystem::SetShown(bool shown) {
    if (shown) {
        gameObject()->SetActive(true);
        // If activating the object already started the system through OnEnable, this Play finds it
        // playing and carries on without a restart.
        Play();
    } else {
        Stop();
        gameObject()->SetActive(false);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = false;
        // Lifting the pause lets the remaining particles age and die; Step does nothing while
        // paused.
        ps->paused_ = false;
        ps->stopped_ = true;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle system is left unflagged, because the next Play would otherwise only lift the pause
    // instead of starting it.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) return true;
    return false;
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !paused_ && delayLeft_ <= 0;
}

void ParticleSystem::Emit(int count) {
    // Emit may come before the first Play, so the generator is seeded here if need be; a later
    // Play seeds it afresh.
    if (!seeded_) {
        random_.Seed((static_cast<uint64_t>(Random::NextU32()) << 32) | Random::NextU32());
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

// One factor stands for both axes: a scale of (2, -4) gives 3.
float ParticleSystem::ScaleFactor() const {
    Vector3 s = transform()->lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not owed for later.
    if (particleCount() >= maxParticles) return;
    Particle p;
    Vector2 pos, dir{0, 1};
    switch (shape) {
        case ParticleShape::Circle: {
            float a = random_.Range(0.0f, 360.0f) * kDeg2Rad;
            // The square root spreads particles evenly over the disc's area. Without it they would
            // crowd the centre; a draw of 0.25 gives half the radius.
            float r = emitFromEdge ? radius : radius * std::sqrt(random_.Value());
            dir = {std::cos(a), std::sin(a)};
            pos = dir * r;
            break;
        }
        case ParticleShape::Cone: {
            float x = random_.Range(-radius, radius);
            // The direction fans out with the place on the base. With radius 1 and coneAngle 25, x
            // = 0.5 gives -12.5 degrees, which leans right because positive angles turn
            // counterclockwise. A zero radius has no such place, so the angle is random.
            float angle = radius > 0 ? -(x / radius) * coneAngle : random_.Range(-coneAngle, coneAngle);
            pos = {x, 0};
            dir = Rotate({0, 1}, angle);
            break;
        }
        case ParticleShape::Box:
            pos = {random_.Range(-boxSize.x / 2, boxSize.x / 2),
                   random_.Range(-boxSize.y / 2, boxSize.y / 2)};
            break;
    }
    if (randomDirection) dir = Rotate({1, 0}, random_.Range(0.0f, 360.0f));
    // The order of the draws from here on, and of those above, decides which value each property
    // gets. Reordering them changes how a seeded effect looks.
    float speed = random_.Range(startSpeed);
    // The lower limit keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime));
    p.size = random_.Range(startSize);
    p.rotation = random_.Range(startRotation);
    p.angularVelocity = random_.Range(angularVelocity);
    // One draw blends all four channels, so the colour stays on the straight line between the two
    // ends of the range.
    float c = random_.Value();
    const Color &a = startColor.min, &b = startColor.max;
    p.color = {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
    // World particles need the emitter's scale in their size now, as drawing applies no transform
    // to them. Local ones get it from the matrix, and scaling them here would count it twice.
    if (simulationSpace == ParticleSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformVector(dir * speed);
        p.size *= ScaleFactor();
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(double to) {
    burstsFired_.resize(bursts.size(), 0);  // bursts may be added while playing
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        int cycles = std::max(1, b.cycles);
        while (burstsFired_[i] < cycles) {
            // A burst with time 1, interval 0.5 and three cycles falls due at 1, 1.5 and 2. The
            // counter remembers how many have fired, so one long step catches up on several and no
            // firing repeats within a cycle.
            double at = b.time + static_cast<double>(burstsFired_[i]) * std::max(0.0f, b.interval);
            if (at > to + kEpsilon || at > duration + kEpsilon) break;
            ++burstsFired_[i];
            Emit(random_.Range(b.minCount, std::max(b.minCount, b.maxCount)));
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt < 0) return;
    // Existing particles age and move first; those past their lifetime go.
    Vector2 g = kGravity * gravityModifier;
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0)
        g = transform()->worldToLocalMatrix().MultiplyVector(g);
    // With drag 2 and a step of 0.1 s, 0.8 of the velocity is kept. The limit at zero stops a long
    // step from reversing the motion.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        if (drag > 0) p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Old particles have moved by now, so a system that no longer emits still plays out the ones
    // it has.
    if (!playing_) return;

    double t = dt;
    if (delayLeft_ > 0) {
        // Only the time left after the delay counts for emission: with 0.3 s of delay left, a 0.5
        // s step emits for 0.2 s.
        double used = std::min(t, delayLeft_);
        delayLeft_ -= used;
        t -= used;
        if (delayLeft_ > 0) return;
    }
    // A cycle of zero length would keep the loop below from ending.
    const double cycle = std::max(0.01f, duration);
    time_ += t;
    emitCarry_ += rateOverTime * t;
    // A particle owed up to a hundred-thousandth counts: frame times are floats.
    int n = static_cast<int>(std::floor(emitCarry_ + 1e-5));
    // At 10 per second, a 0.25 s step owes 2.5 particles: 2 are emitted and 0.5 carried over. The
    // tolerance can round up past the sum, hence the limit at zero.
    emitCarry_ = std::max(0.0, emitCarry_ - n);
    Emit(n);
    // Bursts up to the cycle's end must fire before the counters are reset. With a duration of 5,
    // a step from 4.9 to 5.2 fires those due by 5, then wraps and fires the new cycle's up to 0.2.
    EmitBursts(std::min(time_, cycle));
    while (time_ + kEpsilon >= cycle) {
        if (!loop) {
            time_ = cycle;
            // stopped_ stays false here, so isPlaying holds until the last particle dies.
            playing_ = false;
            break;
        }
        time_ = std::max(0.0, time_ - cycle);
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        EmitBursts(time_);
    }
}

void ParticleSystem::Simulate(float seconds) {
    Step(seconds);
}

void ParticleSystem::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

// Age over lifetime is the curve's time, running from 0 at birth towards 1.
float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.size * EvaluateFloatKeys(sizeOverLifetime, p.age / p.lifetime);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color k = EvaluateColorKeys(colorOverLifetime, p.age / p.lifetime);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (particles_.empty()) {
        out = {};
        return true;
    }
    // World particles were scaled at birth, so only local ones need the factor here.
    const float scale = simulationSpace == ParticleSpace::Local ? ScaleFactor() : 1.0f;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Particle& p : particles_) {
        Vector2 w = WorldPosition(p);
        float r = std::fabs(CurrentSize(p)) * scale;  // covers the quad's half diagonal
        x0 = std::min(x0, w.x - r);
        y0 = std::min(y0, w.y - r);
        x1 = std::max(x1, w.x + r);
        y1 = std::max(y1, w.y + r);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    std::shared_ptr<Sprite> s = sprite.Get();
    // The quad of a particle of size 1: the sprite's shape with its longer side 1 (its pivot at
    // the particle), or a unit square.
    Rect local{-0.5f, -0.5f, 1, 1}, uv{0, 0, 1, 1};
    if (s) {
        Rect b = s->localBounds();
        // Dividing by the longer side keeps the proportions: a 2 by 1 sprite becomes 1 by 0.5. The
        // small minimum guards against a sprite without extent.
        float k = 1.0f / std::max(1e-6f, std::max(b.width, b.height));
        local = {b.x * k, b.y * k, b.width * k, b.height * k};
        uv = s->uvRect();
    }
    const std::array<Vector2, 4> corners = local.Corners(), uvs = uv.Corners();
    const bool local_space = simulationSpace == ParticleSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        Color color = CurrentColor(p);
        if (color.a <= 0) continue;
        float size = CurrentSize(p);
        int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            // The corner is turned in the simulation space before the matrix applies, so local
            // particles also follow the emitter's rotation and scale.
            Vector2 q = p.position + Rotate(corners[i] * size, p.rotation);
            vertices_.push_back({local_space ? Vector2(m.MultiplyPoint(q)) : q, color, uvs[i]});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    if (!indices_.empty()) ctx.DrawGeometry(s ? s->texture().get() : nullptr, vertices_, indices_, blendMode);
}

}  // namespace engine
