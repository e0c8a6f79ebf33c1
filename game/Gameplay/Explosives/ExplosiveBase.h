#pragma once
// The one explosion of the game, and the base of every explosive item. Blast pushes every body in
// a circle outward, damages every damageable thing with a falloff by distance and sets off every
// other explosive it touches a moment later; anything else that blows up (a tapped bomb, a rocket)
// calls Blast rather than keeping a copy.
//
// Arming: OnSpawn arms an explosive (clears its exploded flag, pulls a grenade's pin, starts a
// smoke grenade's clock, launches a missile). The spawner arms what the player taps in at once;
// whatever reaches the world another way (a map load, a fusion result, any Instantiate) is armed
// on its first frame, the same way, so no explosive is ever live without its pin, fuse or clock.
// Arm() does it now for code that wants the explosive ready before its first frame.
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Interfaces/IExplosive.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Gameplay::Explosives {

class ExplosiveBase : public engine::Behaviour, public Core::Interfaces::IExplosive {
    TY_TYPE(ExplosiveBase)
public:
    static constexpr float kChainDelayMin = 0.1f;  // seconds before a touched explosive goes off
    static constexpr float kChainDelayMax = 0.3f;

    float ExplosionRadius() const { return explosionRadius; }
    float MaxDamage() const { return damage; }
    float ExplosionForce() const { return explosionForce; }
    bool IsExploded() const { return isExploded; }
    bool IsArmed() const { return isArmed; }

    void Awake() override;
    void Start() override;

    virtual void OnSpawn();
    // Goes off now (delay <= 0) or after `delay` seconds of game time; nothing once exploded.
    void Explode(float delay) override;

    // Arms every explosive of the instance (its root and its descendants) that is not armed yet.
    static void Arm(engine::GameObject* instance);

    // The shared explosion at `centre`: every collider in the circle whose object is not `self` is
    // pushed (force × falloff, straight up at the centre), damaged (damage × falloff) and, when it
    // carries an explosive, set off 0.1 to 0.3 s later. Falloff = 1 - distance / radius, measured
    // from the collider's closest point. Counted per collider.
    static void Blast(engine::Vector2 centre, float radius, float force, float damage,
                      const engine::GameObject* self = nullptr);

protected:
    virtual void RealExplode();
    // The explosion's centre: the body's position, or the object's without a body.
    engine::Vector2 Centre() const;
    // The effect template at a point, through the particle manager when there is one.
    void PlayEffectAt(engine::Vector2 point, float scale = 1) const;
    // The explosive's own blast sound when its template gives one, else the shared Boom.
    void PlayBlastSound() const;

    engine::TemplateRef explosionEffect;
    float explosionForce = 1000;
    float explosionRadius = 1.5f;
    float damage = 300;
    engine::AssetRef<engine::AudioClip> explosionSound;  // optional: replaces Boom
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> col;
    bool isExploded = false;
    bool isArmed = false;
};

}  // namespace Gameplay::Explosives
