#pragma once
// AddEntrance: the button that opens the entrance window; it is gone once the entrance was added.
#include "engine/core/Ref.h"
#include "game/native/OwnButtonScript.h"

namespace native {

class AddEntrance : public OwnButtonScript {
    TY_TYPE(AddEntrance)
public:
    engine::Ref<engine::GameObject> entrancePanel;

    void Awake() override;
    void OnClick() override;
};

}  // namespace native
