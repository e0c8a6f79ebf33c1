#pragma once
// Shared by the character and weapon tests: a runtime on a manual clock with the shipped templates
// and weapon table, a wide ground of blocks, and helpers to spawn characters and weapons the way
// the spawner does. The role registry outlives runtimes, so it is emptied around every test.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/data/ContentPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "tests/game/GameTestSupport.h"

namespace game_test {

class RagdollWorld : public GameTest {
protected:
    using Role = Gameplay::Roles::Role;
    using Part = Gameplay::Roles::ROLE_BODY_PART_TYPE;
    using WeaponBase = Gameplay::Weapons::WeaponBase;

    RagdollWorld() {
        engine::content::InstallLoaders();
        std::string error;
        auto text = engine::ReadTextFile(engine::ContentPath("data/weapons.json"), &error);
        if (!text || !Core::Data::WeaponDataManager::LoadWeaponData(*text, "data/weapons.json"))
            ADD_FAILURE() << "weapon table: " << error;
        ResetRegistry();
        engine::Random::InitState(7);
        engine::WallClock::SetFixed(1.7e9);
    }
    ~RagdollWorld() override { ResetRegistry(); }

    static void ResetRegistry() {
        auto& manager = Gameplay::Roles::RoleManager::Instance();
        manager.ClearAll();
        manager.UpdateDanceMode(false);
        manager.UpdateBattleMode(true);
    }

    // A static floor whose top is at y = top, on the Block layer.
    engine::GameObject* Ground(float top = -1, float width = 60) {
        engine::GameObject* g = engine::GameObject::Create("Ground");
        g->SetLayer(engine::LayerMask::NameToLayer("Block"));
        g->transform()->SetPosition({0, top - 0.5f, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
        return g;
    }

    static engine::GameObject* Template(const std::string& name) {
        std::string error;
        engine::GameObject* proto = engine::Templates::Find(name, &error);
        EXPECT_NE(proto, nullptr) << error;
        return proto;
    }

    // A character as the spawner makes one: instantiated, facing, then told it was spawned.
    Role* Spawn(const std::string& name, engine::Vector2 at, bool facingLeft = false) {
        engine::GameObject* go =
            engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity());
        go->transform()->SetLocalScale({facingLeft ? -1.0f : 1.0f, 1, 1});
        Role* role = go->GetComponent<Role>();
        role->OnSpawn();
        return role;
    }

    WeaponBase* SpawnWeapon(const std::string& name, engine::Vector2 at, float degrees = 0) {
        engine::GameObject* go =
            engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Euler({0, 0, degrees}));
        return go->GetComponent<WeaponBase>();
    }

    void Seconds(double s) { rt.Advance(s, 0.02); }

    // The body's tilt from upright, in degrees (0..180).
    static float Tilt(const Role* role) {
        float a = role->GetPartRb(Part::BODY)->rotation();
        float d = std::fmod(std::fabs(a), 360.0f);
        return d > 180 ? 360 - d : d;
    }
};

}  // namespace game_test
