/*
 * Gives a short-lived trigger area that changes the characters it touches according to
 * poisionType. OnEnable shows the burst and sets two timers, one switching the collider on and one
 * switching it off and destroying the object. In between, OnTriggerEnter2D climbs from the touched
 * collider to its character, and Apply makes the change and records the character. The lists of
 * affected characters belong to this one splash, so another splash can affect the same character
 * again.
 */
#include "game/Gameplay/Explosives/Poision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/FangpiEffect.h"
#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Explosives {

using Gameplay::Roles::Role;

TY_REGISTER(Poision) {
    type.Base<engine::Behaviour>();
    type.Field("explosionEffect", &Poision::explosionEffect);
    type.Field("poisionEffect", &Poision::poisionEffect);
    type.Field("fangpiBurstEffect", &Poision::fangpiBurstEffect);
    type.Field("poisionType", &Poision::poisionType);
    type.EnumNames<PoisionType>("poisionType", {{"Bigger", PoisionType::Bigger},
                                                {"Smaller", PoisionType::Smaller},
                                                {"Heal", PoisionType::Heal},
                                                {"Zombie", PoisionType::Zombie},
                                                {"BigHead", PoisionType::BigHead},
                                                {"Fangpi", PoisionType::Fangpi}});
}

namespace {

// An unset effect plays nothing. Without a ParticleManager the prefab is instantiated directly, so
// the effect still shows.
void PlayAt(const engine::TemplateRef& effect, engine::Vector3 at) {
    const engine::GameObject* prefab = effect.Get();
    if (!prefab) return;
    if (auto* fx = Core::Managers::ParticleManager::Instance())
        fx->PlayEffect(prefab, at);
    else
        engine::Instantiate(prefab, at, engine::Quaternion::Identity());
}

}  // namespace

void Poision::Awake() {
    col = GetComponent<engine::Collider2D>();
    if (engine::Collider2D* c = col.Get()) {
        c->SetIsTrigger(true);
        // Off from the start, so that nothing is affected before the first timer in OnEnable
        // switches it on.
        c->SetEnabled(false);
    }
}

void Poision::OnEnable() {
    PlayAt(explosionEffect, transform()->position());
    // Both delays count from the moment of enabling, not from each other, which leaves the
    // collider on for 0.8 s. They run on real time, so slow motion does not stretch them.
    engine::Invoke(this, kActiveFrom, engine::TimeClock::Realtime, [this] {
        if (engine::Collider2D* c = col.Get()) c->SetEnabled(true);
    });
    engine::Invoke(this, kActiveUntil, engine::TimeClock::Realtime, [this] {
        if (engine::Collider2D* c = col.Get()) c->SetEnabled(false);
        engine::Object::Destroy(gameObject());
    });
}

bool Poision::IsActive() const {
    const engine::Collider2D* c = col.Get();
    return c && c->IsActiveAndEnabled();
}

void Poision::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // The touched collider is usually a limb, so the character is looked up through its parents.
    // Items of other categories are ignored.
    auto* info = other->GetComponentInParent<Core::Data::ItemInfo>(true);
    if (!info || info->category != Core::Data::ItemCategory::Character) return;
    Role* role = info->GetComponent<Role>();
    // Only characters that Apply accepted are listed, so one that was turned down can be tried
    // again when another limb enters.
    if (!role || Contains(ListFor(poisionType), role)) return;
    if (Apply(role, other)) PlayAt(poisionEffect, other->transform()->position());
}

bool Poision::Apply(Role* role, const engine::Collider2D* other) {
    // The layer of the limb that was touched, which is what Heal and Zombie use to tell the sides
    // apart.
    const int layer = other->gameObject()->GetLayer();
    switch (poisionType) {
        case PoisionType::Bigger:
            role->Bigger();
            break;
        case PoisionType::Smaller:
            role->Smaller();
            break;
        case PoisionType::Heal:
            // Refusal is checked before anything changes: returning false skips both the listing
            // and the splash effect, so the character stays eligible for a later touch.
            if (layer != engine::LayerMask::NameToLayer("Enemy") || !role->CanChangeRoleType()) return false;
            role->SetRoleType(Gameplay::Roles::ROLE_TYPE::PLAYER);
            break;
        case PoisionType::Zombie:
            if (layer != engine::LayerMask::NameToLayer("Player")) return false;
            // The role refuses by itself when it may not change sides; the splash still shows.
            role->SetRoleType(Gameplay::Roles::ROLE_TYPE::ENEMY);
            break;
        case PoisionType::BigHead:
            role->BigHead();
            break;
        case PoisionType::Fangpi: {
            auto* effect = role->GetComponent<Gameplay::Roles::FangpiEffect>();
            // An effect component already on the character is reused and activated again, so
            // repeated splashes do not pile up components.
            if (!effect) effect = role->gameObject()->AddComponent<Gameplay::Roles::FangpiEffect>();
            if (fangpiBurstEffect.Get()) effect->SetBurstParticleEffect(fangpiBurstEffect);
            effect->Activate();
            break;
        }
    }
    // Reached only by the kinds that did not return early, so being listed means the splash
    // counted for this character.
    ListFor(poisionType).emplace_back(role);
    return true;
}

// Opposite kinds share a list: if poisionType went from Bigger to Smaller during a splash, a
// character already enlarged by it would be skipped.
std::vector<engine::Ref<Role>>& Poision::ListFor(PoisionType type) {
    switch (type) {
        case PoisionType::Bigger:
        case PoisionType::Smaller:
            return biggerRoles;
        case PoisionType::Heal:
        case PoisionType::Zombie:
            return healRoles;
        case PoisionType::BigHead:
            return bigHeadRoles;
        case PoisionType::Fangpi:
            break;
    }
    return fangpiRoles;
}

// Compares by identity. The caller has already ruled out a null role, so an entry that has become
// null cannot match.
bool Poision::Contains(const std::vector<engine::Ref<Role>>& list, const Role* role) {
    for (const auto& r : list)
        if (r.Get() == role) return true;
    return false;
}

}  // namespace Gameplay::Explosives
