#pragma once
// Shared by the prop tests: the ragdoll world (ground, shipped templates, characters) plus helpers
// to place props and read a character's motion.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {

class PropWorld : public RagdollWorld {
protected:
    engine::GameObject* Place(const std::string& name, engine::Vector2 at, float degrees = 0) {
        return engine::Instantiate(Template(name), {at.x, at.y, 0},
                                   engine::Quaternion::Euler({0, 0, degrees}));
    }
    template <class T>
    T* PlaceWith(const std::string& name, engine::Vector2 at, float degrees = 0) {
        return Place(name, at, degrees)->GetComponentInChildren<T>(true);
    }

    static constexpr Part kParts[] = {Part::HEAD,       Part::BODY,     Part::LEFT_HAND,
                                      Part::RIGHT_HAND, Part::LEFT_LEG, Part::RIGHT_LEG};

    // Mass-weighted velocity of the character's attached parts.
    static engine::Vector2 CentreVelocity(const Role* role) {
        engine::Vector2 momentum{};
        float mass = 0;
        for (Part p : kParts)
            if (engine::Rigidbody2D* rb = role->GetPartRb(p)) {
                momentum = momentum + rb->velocity() * rb->mass();
                mass += rb->mass();
            }
        return mass > 0 ? momentum * (1 / mass) : engine::Vector2{};
    }
    static float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

}  // namespace game_test
