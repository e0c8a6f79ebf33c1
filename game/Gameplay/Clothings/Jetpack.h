#pragma once
// A jetpack: worn on the body, it shows its flame and pushes the character up (and a little
// sideways) at once and then every pulseInterval seconds.
#include "engine/core/Ref.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Gameplay/Clothings/Clothing.h"

namespace Gameplay::Clothings {

class Jetpack : public Clothing {
    TY_TYPE(Jetpack)
public:
    // --- set in the template ---
    engine::Ref<engine::ParticleSystem> jetpackEffect;
    float pulseForce = 400;
    float horizontalSway = 50;
    float pulseInterval = 2;

    void FixedUpdate() override;
    void OnDestroy() override;
    void OnWear(engine::GameObject* wearer) override;
    void OnTakeOff() override;

    bool IsFlying() const { return isFlying; }
    Roles::Role* Wearer() const { return role.Get(); }

protected:
    void OnCreate() override;

private:
    void Pulse();
    void ShowEffect(bool shown);

    engine::Ref<Roles::Role> role;
    float timer = 0;
    bool isFlying = false;
};

}  // namespace Gameplay::Clothings
