#pragma once
// Shared by the explosive tests: bodies and damage recorders placed around a blast, on the real
// physics and the shipped templates.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {

// Records every damage call it gets.
class DamageRecorder : public engine::Behaviour, public Core::Interfaces::IDamageable {
    TY_TYPE(DamageRecorder)
public:
    struct Hit {
        float amount;
        engine::Vector2 point;
    };
    void TakeDamage(float amount, engine::Vector2 hitPoint, engine::Vector2, float factor) override {
        hits.push_back({amount * factor, hitPoint});
    }
    bool CanTakeDamage() const override { return canTake; }
    bool canTake = true;
    std::vector<Hit> hits;
};

class BlastWorld : public RagdollWorld {
protected:
    // A dynamic box of `size` at `at`, with no gravity so that only pushes move it.
    static engine::GameObject* Box(engine::Vector2 at, engine::Vector2 size = {0.5f, 0.5f}, float mass = 1,
                                   const std::string& name = "Box") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetMass(mass);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    static DamageRecorder* Recorder(engine::GameObject* go) { return go->AddComponent<DamageRecorder>(); }
    // The spawner with its props container, where explosives put what they leave behind.
    void MakeSpawner() {
        engine::GameObject* go = engine::GameObject::Create("ObjectSpawner");
        props = engine::GameObject::Create("Props")->transform();
        spawner = go->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->propsParent = props;
    }

    Core::Managers::ObjectSpawner* spawner = nullptr;
    engine::Transform* props = nullptr;
};

}  // namespace game_test
