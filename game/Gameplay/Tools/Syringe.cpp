/*
 * Registers the syringe with the type system as a kind of sharp weapon, with its serum as the one
 * field it adds.
 */
#include "game/Gameplay/Tools/Syringe.h"

namespace Gameplay::Tools {

TY_REGISTER(Syringe) {
    type.Base<SharpWeapon>();
    type.Field("syringeType", &Syringe::syringeType);
    // Nothing ties this list to the enum: a value added to SyringeType needs its own pair here,
    // and the compiler will not notice one left out.
    type.EnumNames<SyringeType>("syringeType", {{"None", SyringeType::None},
                                                {"Regeneration", SyringeType::Regeneration},
                                                {"Underwater", SyringeType::Underwater},
                                                {"MakeFireProof", SyringeType::MakeFireProof},
                                                {"Immortality", SyringeType::Immortality},
                                                {"Healing", SyringeType::Healing},
                                                {"Acid", SyringeType::Acid},
                                                {"Virus", SyringeType::Virus}});
}

}  // namespace Gameplay::Tools
