// Gives the fusion code the HUD's catalogue look-ups (it stands on a floor below the HUD and may
// not include it). Installed when the library loads; each call asks the HUD of the moment.
#include "game/Fusion/CatalogueLookup.h"
#include "game/UI/Panels/GameHUDPanel.h"

namespace UI::Panels {

namespace {

const bool installed = [] {
    Fusion::CatalogueLookup::Calls calls;
    calls.available = [] { return GameHUDPanel::Instance() != nullptr; };
    calls.byIdAndType = [](int32_t id,
                           ::Core::Data::ItemCategory category) -> const ::Core::Data::WorldItem* {
        const GameHUDPanel* hud = GameHUDPanel::Instance();
        return hud ? hud->GetWorldItemByIdAndType(id, category) : nullptr;
    };
    calls.byPrefab = [](const engine::GameObject* prefab) -> const ::Core::Data::WorldItem* {
        const GameHUDPanel* hud = GameHUDPanel::Instance();
        return hud ? hud->GetWorldItemByPrefab(prefab) : nullptr;
    };
    Fusion::CatalogueLookup::Install(std::move(calls));
    return true;
}();

}  // namespace

}  // namespace UI::Panels
