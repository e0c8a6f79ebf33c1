/*
 * Passes catalogue queries on to a set of installed callbacks and answers false or null while the
 * one needed is empty.
 */
#include "game/Fusion/CatalogueLookup.h"

namespace Fusion {

namespace {

// A function-local static is built on first use, so Install works even when called during another
// file's static initialisation.
CatalogueLookup::Calls& Installed() {
    static CatalogueLookup::Calls calls;
    return calls;
}

}  // namespace

// Replaces the whole set, so installing an empty Calls switches the look-ups off.
void CatalogueLookup::Install(Calls calls) {
    Installed() = std::move(calls);
}

bool CatalogueLookup::Available() {
    return Installed().available && Installed().available();
}

const Core::Data::WorldItem* CatalogueLookup::GetWorldItemByIdAndType(int32_t id,
                                                                      Core::Data::ItemCategory category) {
    return Installed().byIdAndType ? Installed().byIdAndType(id, category) : nullptr;
}

const Core::Data::WorldItem* CatalogueLookup::GetWorldItemByPrefab(const engine::GameObject* prefab) {
    return Installed().byPrefab && prefab ? Installed().byPrefab(prefab) : nullptr;
}

}  // namespace Fusion
