#pragma once
// AddDesktop: the add-to-desktop button; this build has nothing to add, so a tap does nothing.
#include "engine/core/Component.h"

namespace native {

class AddDesktop : public engine::Behaviour {
    TY_TYPE(AddDesktop)
public:
    void OnClick() {}
};

}  // namespace native
