/*
 * Awake caches the renderer and body, OnEnable throws the piece up and to the right with a random
 * spin, and Start picks its picture. A missing component just skips its part.
 */
#include "game/Gameplay/Craft/CraftBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Gameplay::Craft {

TY_REGISTER(CraftBase) {
    type.Base<engine::Behaviour>();
    type.Field("sprites", &CraftBase::sprites);
}

void CraftBase::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    rb = GetComponent<engine::Rigidbody2D>();
}

void CraftBase::OnEnable() {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    const float m = body->mass();
    // The integer Range leaves out its upper bound, as the index in Start relies on, so a is 2 or
    // 3 and b is 3 to 5.
    const float a = static_cast<float>(engine::Random::Range(2, 4));
    const float b = static_cast<float>(engine::Random::Range(3, 6));
    // Multiplying by the mass makes the launch speed the same for light and heavy pieces: with
    // mass 2 and a = 3, the impulse 6 adds 3 to the x speed.
    body->AddForce({m * a, m * b}, engine::ForceMode2D::Impulse);
    body->AddTorque(static_cast<float>(engine::Random::Range(-3, 3)), engine::ForceMode2D::Impulse);
}

void CraftBase::Start() {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite || sprites.empty()) return;
    sprite->SetSprite(
        sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))].Get());
}

}  // namespace Gameplay::Craft
