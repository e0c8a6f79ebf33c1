/*
 * Gives a prop a random sprite from its list once, in Awake; the derived types add only their own
 * registration.
 */
#include "game/Gameplay/Props/RandomLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Gameplay::Props {

TY_REGISTER(RandomLook) {
    type.Base<engine::Behaviour>();
    type.Field("sprites", &RandomLook::sprites);
}

TY_REGISTER(Cola) {
    type.Base<RandomLook>();
}

TY_REGISTER(Lazhu) {
    type.Base<RandomLook>();
}

void RandomLook::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // An empty list must stop here, as there would be no valid index to draw; the renderer then
    // keeps its sprite.
    if (!renderer || sprites.empty()) return;
    renderer->sprite =
        sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

}  // namespace Gameplay::Props
