#pragma once
// A syringe: a sharp weapon that holds a serum (not acted on yet).
#include "game/Gameplay/Tools/SharpWeapon.h"
#include "game/Gameplay/Tools/SyringeType.h"

namespace Gameplay::Tools {

class Syringe : public SharpWeapon {
    TY_TYPE(Syringe)
public:
    SyringeType syringeType = SyringeType::None;
};

}  // namespace Gameplay::Tools
