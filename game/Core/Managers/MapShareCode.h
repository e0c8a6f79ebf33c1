#pragma once
// Maps as share codes: Ctrl+C (or the HUD's menu) puts the world's map text on the clipboard as a
// share code; Ctrl+V reads a code from the clipboard and loads its map in place of the current one
// (undoable like a reset; saved only when the player saves). A code is read by the same reader and
// caps as a save; one that does not read changes nothing and the player is told why. Lives with the
// game scene; one instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Managers {

class MapShareCode : public engine::Behaviour {
    TY_TYPE(MapShareCode)
public:
    static MapShareCode* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    // The keys.
    void Update() override;

    // True when the code is on the clipboard. The player is told either way.
    bool CopyCode();
    // True when a code was read and its map loaded. The player is told either way.
    bool PasteCode();
    // The share code of the world as it is; empty (with the reason in *why, as the player is told it)
    // when the world cannot be shared.
    static std::string CurrentCode(std::string* why = nullptr);

private:
    static inline engine::Ref<MapShareCode> instance;
};

}  // namespace Core::Managers
