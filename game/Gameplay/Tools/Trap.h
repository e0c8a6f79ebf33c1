#pragma once
// A trap lying open on the ground. A character's limb that steps into its jaws (the trigger
// colliders of its tree) is caught: the jaws snap shut on it with a sound, hurt it by catchDamage
// and hold it welded where it was caught. A tap on the trap, or the caught limb going away (broken
// off, the character gone), opens the jaws again; after rearmDelay they are ready for the next
// catch (what is still lying in them is let go rather than bitten again at once).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class Trap : public Tool {
    TY_TYPE(Trap)
public:
    engine::Ref<engine::Rigidbody2D> triggerCenter;  // the trap's own body when unset
    std::vector<engine::Ref<engine::Rigidbody2D>> triggerRigidBodies;
    engine::Ref<engine::FixedJoint2D> centerJoint;  // its own (added when missing) when unset
    float catchDamage = 15;
    float rearmDelay = 1;                      // seconds after an opening before the jaws catch again
    engine::Ref<engine::SpriteRenderer> jaws;  // shows openSprite or closedSprite
    engine::AssetRef<engine::Sprite> openSprite;
    engine::AssetRef<engine::Sprite> closedSprite;
    engine::AssetRef<engine::AudioClip> snapSound;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // A tap opens a shut trap.
    void Trigger() override;
    void Release();
    // Shuts the jaws on `body`: false when already shut or not rearmed yet, or for no body, the
    // trap's own or a body that is not a character's.
    bool Catch(engine::Rigidbody2D* body);

    bool IsTriggered() const { return isTriggered; }
    engine::Rigidbody2D* Caught() const;
    const std::vector<engine::Ref<engine::Collider2D>>& TrapColliders() const { return trapColliders; }

private:
    bool IsOwn(const engine::Rigidbody2D* body) const;
    void ShowJaws(bool shut);
    // A fresh, unconnected weld waits for the next catch (a used one remembers its old pose).
    void RenewJoint();

    bool isTriggered = false;
    float rearmTimer = 0;
    std::vector<engine::Ref<engine::Collider2D>> trapColliders;
};

}  // namespace Gameplay::Tools
