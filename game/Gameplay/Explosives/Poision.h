#pragma once
// A potion's splash: it bursts as soon as it is in the world, affects every character its trigger
// touches from 0.2 s to 1 s later (each character once, however many limbs touch it) and then
// goes. The two delays are owned by the splash, so a splash removed early never calls back.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/PoisionType.h"

namespace engine {
class Collider2D;
}
namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Explosives {

class Poision : public engine::Behaviour {
    TY_TYPE(Poision)
public:
    static constexpr float kActiveFrom = 0.2f;  // real seconds after the splash
    static constexpr float kActiveUntil = 1.0f;

    engine::TemplateRef explosionEffect;
    engine::TemplateRef poisionEffect;
    engine::TemplateRef fangpiBurstEffect;
    PoisionType poisionType = PoisionType::Bigger;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    bool IsActive() const;

private:
    // Applies the kind to the character of `other`; true when it was affected.
    bool Apply(Gameplay::Roles::Role* role, const engine::Collider2D* other);
    std::vector<engine::Ref<Gameplay::Roles::Role>>& ListFor(PoisionType type);
    static bool Contains(const std::vector<engine::Ref<Gameplay::Roles::Role>>& list,
                         const Gameplay::Roles::Role* role);

    engine::Ref<engine::Collider2D> col;
    std::vector<engine::Ref<Gameplay::Roles::Role>> biggerRoles;
    std::vector<engine::Ref<Gameplay::Roles::Role>> healRoles;
    std::vector<engine::Ref<Gameplay::Roles::Role>> bigHeadRoles;
    std::vector<engine::Ref<Gameplay::Roles::Role>> fangpiRoles;
};

}  // namespace Gameplay::Explosives
