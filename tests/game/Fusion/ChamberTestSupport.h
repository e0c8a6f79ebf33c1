#pragma once
// Shared by the fusion chamber's tests: the world scene's own parts (physics, spawner, input,
// audio) with the pieces the chamber calls out to: a HUD over the shipped catalogue, a map manager
// over the shipped id table and a toast layer. Formula texts are written per test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Fusion/FusionModuleManager.h"
#include "game/UI/Core/ToastManager.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/Fusion/FormulaTextSupport.h"
#include "tests/game/WorldTestSupport.h"

namespace fusion_test {

using Core::Data::ItemInfo;
using engine::GameObject;
using engine::Vector2;
using Fusion::FusionModuleManager;

class ChamberTest : public world_test::WorldTest {
protected:
    // Catalogue ids of the shipped templates the tests use.
    static constexpr int kPlayer = 1001, kZombie = 1103, kPistol = 2001, kRifle = 2002, kKnife = 2101,
                         kSword = 2103, kCrate = 4001, kStone = 5001;

    void SetUp() override {
        WorldTest::SetUp();
        GameObject::Create("HUD")->AddComponent<UI::Panels::GameHUDPanel>();
        GameObject* maps = GameObject::Create("MapManager");
        maps->AddComponent<Core::Managers::MapLoader>();
        maps->AddComponent<Core::Managers::MapManager>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
        canvas->AddComponent<engine::Canvas>()->UpdateRect();
        engine::Instantiate(Template("UI/ToastLayer"), canvas->transform());
        Frames(1);
    }

    static bool LoadFormulas(const std::vector<Formula>& formulas) {
        return Table().LoadFusionFormulaData(FormulaText(formulas), "test formulas");
    }
    static Core::Data::FusionFormulaDataManager& Table() {
        return Core::Data::FusionFormulaDataManager::Instance();
    }

    // The shipped machine, standing on the ground at x, as a tap would place it (open 1.3 s later).
    FusionModuleManager* PlaceChamber(float x = 0) {
        GameObject* go = engine::Instantiate(Template("Props/FusionChamber"), {x, 1.55f, 0},
                                             engine::Quaternion::Identity(), spawner->PropsContainer());
        return go->GetComponent<FusionModuleManager>();
    }
    FusionModuleManager* PlaceOpenChamber(float x = 0) {
        FusionModuleManager* chamber = PlaceChamber(x);
        Seconds(1.5);
        EXPECT_TRUE(chamber->isOpen && !chamber->isSwitching);
        return chamber;
    }
    // A shipped template put into the world without its spawn steps; its ItemInfo.
    ItemInfo* Put(const std::string& name, Vector2 at) {
        GameObject* go = engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity(),
                                             spawner->OtherContainer());
        return go->GetComponent<ItemInfo>();
    }
    static std::string TemplateOf(int id) {
        auto* maps = Core::Managers::MapManager::Instance();
        GameObject* t = maps ? maps->GetPrefabById(id) : nullptr;
        return t ? t->name : "";
    }
    // The ids of the things the spawner's containers hold now.
    std::vector<int> WorldIds() const {
        std::vector<int> out;
        for (engine::Transform* c :
             {spawner->OtherContainer(), spawner->RoleContainer(), spawner->PropsContainer()})
            for (GameObject* go : Children(c))
                if (auto* info = go->GetComponent<ItemInfo>()) out.push_back(info->itemId);
        return out;
    }
    // Destroys everything in the world but the chamber.
    void ClearAllBut(const FusionModuleManager* chamber) {
        for (engine::Transform* c :
             {spawner->OtherContainer(), spawner->RoleContainer(), spawner->PropsContainer()})
            for (GameObject* go : Children(c))
                if (go != chamber->gameObject()) engine::Object::Destroy(go);
        Frames(1);
    }
    static float CoverAngle(const FusionModuleManager* chamber) {
        return chamber->coverCollider->transform()->localEulerAngles().z;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& t : UI::Core::ToastManager::Instance()->activeToasts)
            if (t && !t->IsHiding()) out.push_back(t->messageText->GetText());
        return out;
    }
};

}  // namespace fusion_test
