#include "game/Gameplay/Ropes/Nail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/native/EventTracker.h"

namespace Gameplay::Ropes {

using engine::Rigidbody2D;
using engine::Vector2;

TY_REGISTER(Nail) {
    type.Base<engine::Behaviour>();
    type.Field("joint", &Nail::joint);
    type.Field("fixedJoint", &Nail::fixedJoint);
    type.Field("rb", &Nail::rb);
}

void Nail::Awake() {
    ReleaseJoints();
}

void Nail::ReleaseJoints() {
    // Off before the body goes: a hinge that loses its body while on would tie itself to the world.
    for (engine::AnchoredJoint2D* j : {static_cast<engine::AnchoredJoint2D*>(joint.Get()),
                                       static_cast<engine::AnchoredJoint2D*>(fixedJoint.Get())}) {
        if (!j) continue;
        if (j->enabled) j->SetEnabled(false);
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetConnectedBody(nullptr);
    }
    sourceRb = nullptr;
    nailed = false;
}

void Nail::NailTo(Rigidbody2D* body, Vector2 worldPosition) {
    if (!body) return;
    // Moved first, so that both joints are made where the nail goes.
    transform()->SetPosition(worldPosition);
    if (Rigidbody2D* own = rb.Get()) {
        own->SetVelocity({});
        own->SetAngularVelocity(0);
    }
    if (engine::FixedJoint2D* weld = fixedJoint.Get()) {
        weld->SetConnectedBody(nullptr);
        weld->SetAutoConfigureConnectedAnchor(false);
        weld->SetConnectedAnchor(worldPosition);
        weld->SetAnchor({});
        weld->SetEnabled(true);
    }
    if (engine::HingeJoint2D* hinge = joint.Get()) {
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedAnchor(body->transform()->InverseTransformPoint(worldPosition));
        hinge->SetAnchor({});
        hinge->SetConnectedBody(body);
        hinge->SetEnabled(true);
    }
    sourceRb = body;
    nailed = true;
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Nail, 1);
    native::EventTracker::Instance().LogEvent("item_nail");
}

void Nail::Break() {
    ReleaseJoints();
    if (NailManager* manager = NailManager::Instance()) manager->RemoveNail(this);
    // A broken nail is destroyed, never given back to the pool: whatever still holds a handle to it
    // then reads it as gone, rather than finding it again as the next nail somewhere else. The pool
    // forgets the instances it handed out once they are destroyed.
    engine::Object::Destroy(gameObject());
}

void Nail::FixedUpdate() {
    if (nailed && sourceRb.Id() != 0 && !sourceRb) Break();
}

void Nail::OnDisable() {
    ReleaseJoints();
    if (NailManager* manager = NailManager::Instance()) manager->RemoveNail(this);
}

}  // namespace Gameplay::Ropes
