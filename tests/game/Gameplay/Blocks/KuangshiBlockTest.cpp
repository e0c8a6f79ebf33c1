// Ore blocks: the weighted look, and loot that drops when the block breaks or is deleted but never
// when the world is cleared.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Blocks/KuangshiBlock.h"
#include "game/Gameplay/Components/DamageableItem.h"

namespace {

using engine::GameObject;
using Gameplay::Blocks::KuangshiBlock;

TEST(KuangshiBlockLook, TheFirstLookWhoseRunningSumPassesTheDraw) {
    struct Case {
        std::vector<float> weights;
        float r;
        int look;
    } cases[] = {
        {{0.7f, 0.3f}, 0.75f, 1}, {{0.7f, 0.3f}, 0.2f, 0}, {{0.7f, 0.3f}, 0.7f, 1},
        {{0.5f, 0.2f}, 0.8f, -1}, {{}, 0.1f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KuangshiBlock::PickLook(c.weights, c.r), c.look) << c.r;
}

class KuangshiBlockTest : public ::testing::Test {
protected:
    KuangshiBlockTest() {
        GameObject* go = GameObject::Create("ObjectSpawner");
        props = GameObject::Create("Props")->transform();
        go->AddComponent<Core::Managers::ObjectSpawner>()->propsParent = props;
        gem = GameObject::CreatePrototype("Gem");
    }
    // An ore that always takes its second look, which always carries loot (unless its two lists
    // differ in length: then it keeps its template look and carries nothing).
    GameObject* Ore(bool listsMatch = true) {
        GameObject* go = GameObject::Create("Ore");
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::BoxCollider2D>();
        go->AddComponent<Gameplay::Components::DamageableItem>();
        auto* ore = go->AddComponent<KuangshiBlock>();
        for (int i = 0; i < 2; ++i) looks[i] = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 1, 1});
        ore->sprites = {looks[0], looks[1]};
        ore->craftPrefabRates = {0, 1.01f};
        ore->craftRates = listsMatch ? std::vector<float>{0, 1.01f} : std::vector<float>{1.01f};
        ore->craftPrefab = engine::TemplateRef(gem);
        go->SetActive(true);
        EXPECT_EQ(renderer->GetSprite(), listsMatch ? looks[1] : nullptr);
        EXPECT_EQ(ore->NeedCraft(), listsMatch);
        return go;
    }
    size_t Loot() const { return props->children().size(); }

    engine::Runtime rt;
    engine::Transform* props = nullptr;
    GameObject* gem = nullptr;
    std::shared_ptr<engine::Sprite> looks[2];
};

TEST_F(KuangshiBlockTest, LootDropsOnABreakOrADeleteAndNeverOnAClear) {
    GameObject* broken = Ore();
    rt.Advance(0.02);
    auto* item = broken->GetComponent<Gameplay::Components::DamageableItem>();
    item->TakeDamage(9999, {0, 0}, {0, 0}, 999);  // what the delete tool does
    item->TakeDamage(9999, {0, 0}, {0, 0}, 999);
    rt.Advance(0.02);
    EXPECT_EQ(Loot(), 1u) << "one piece, once";

    GameObject* cleared = Ore();
    rt.Advance(0.02);
    engine::Object::Destroy(cleared);  // a map load or reset
    rt.Advance(0.02);
    EXPECT_EQ(Loot(), 1u);

    GameObject* mismatched = Ore(false);
    rt.Advance(0.02);
    mismatched->GetComponent<Gameplay::Components::DamageableItem>()->TakeDamage(9999, {0, 0}, {0, 0}, 999);
    rt.Advance(0.02);
    EXPECT_EQ(Loot(), 1u);
}

}  // namespace
