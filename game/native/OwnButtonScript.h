#pragma once
// A script that sits on a button's own object: the button's taps reach OnClick from Awake until
// the script is destroyed (a script that hides its object keeps its hook for when it shows again).
#include "engine/core/Component.h"
#include "engine/ui/ClickHook.h"

namespace native {

class OwnButtonScript : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnClick() = 0;

private:
    engine::ClickHook click_;
};

}  // namespace native
