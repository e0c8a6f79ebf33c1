// Installs the formula table's result check: a result can be made when the catalogue holds an entry
// for it in its category (one with a template) and the id table gives its template. Installed when
// the library loads, so the check runs at every load of the formula text; without a HUD or a map
// manager to ask, nothing can be told and every result counts as available.
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Fusion/CatalogueLookup.h"

namespace Fusion {

namespace {

bool ResultIsMade(const Core::Data::FusionFormulaData& formula) {
    auto* maps = Core::Managers::MapManager::Instance();
    if (!CatalogueLookup::Available() || !maps) return true;
    const auto category = static_cast<Core::Data::ItemCategory>(formula.category);
    return CatalogueLookup::GetWorldItemByIdAndType(formula.resultID, category) &&
           maps->GetPrefabById(formula.resultID);
}

const bool installed = [] {
    Core::Data::FusionFormulaDataManager::SetResultCheck(ResultIsMade);
    return true;
}();

}  // namespace

}  // namespace Fusion
