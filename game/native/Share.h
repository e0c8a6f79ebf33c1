#pragma once
// Share: the share button; a tap is only logged in this build.
#include "game/native/OwnButtonScript.h"

namespace native {

class Share : public OwnButtonScript {
    TY_TYPE(Share)
public:
    void OnClick() override;
};

}  // namespace native
