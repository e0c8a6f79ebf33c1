#pragma once
// AddEntrance: the button that opens the entrance window; it is gone once the entrance was added.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
}

namespace native {

class AddEntrance : public engine::Behaviour {
    TY_TYPE(AddEntrance)
public:
    engine::Ref<engine::GameObject> entrancePanel;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::Ref<engine::Button> button;
    engine::ListenerId listener_;
};

}  // namespace native
