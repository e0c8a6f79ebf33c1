/*
 * Placing a block goes through OnPlaced, which first destroys the other placeable objects around
 * its position and then plays a short scale bounce. The layer choice is applied separately: Start
 * pushes the configured layerType into the sprite and collider, and later changes must go through
 * SetLayerType to keep the three in step.
 */
#include "game/Gameplay/Components/PlaceableItem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Gameplay::Components {

using Core::Data::LayerType;
using engine::Vector3;

TY_REGISTER(PlaceableItem) {
    type.Base<engine::Behaviour>();
    type.Field("checkOverlap", &PlaceableItem::checkOverlap);
    type.Field("overlapRadius", &PlaceableItem::overlapRadius);
    type.Field("checkLayer", &PlaceableItem::checkLayer);
    type.Field("canCover", &PlaceableItem::canCover);
    type.Field("layerType", &PlaceableItem::layerType);
    type.EnumNames<LayerType>("layerType", {{"Back", LayerType::Back}, {"Front", LayerType::Front}});
}

Vector3 PlaceableItem::GetPlacePosition(Vector3 inputPosition) {
    // Floor rather than a cast to int keeps negative cells right: x = -0.3 gives -1 + 0.5 = -0.5,
    // where truncation would give 0.5, the neighbouring cell.
    return {std::floor(inputPosition.x) + 0.5f, std::floor(inputPosition.y) + 0.5f, inputPosition.z};
}

bool PlaceableItem::CheckPlacementValid(Vector3 /*position*/) {
    return true;
}

void PlaceableItem::Start() {
    SetLayerType(layerType);
}

void PlaceableItem::SetLayerType(LayerType type) {
    layerType = type;
    bool back = type == LayerType::Back;
    // The whole colour is overwritten, so any tint set on the sprite is lost here; only the alpha
    // differs between the layers.
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color = {1, 1, 1, back ? kBackAlpha : 1.0f};
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetIsTrigger(back);
}

void PlaceableItem::OnPlaced() {
    if (checkOverlap) RemoveCovered();
    PlaySettle();
}

void PlaceableItem::RemoveCovered() {
    engine::Vector2 center = transform()->position();
    std::vector<engine::GameObject*> removed;
    for (engine::Collider2D* col : engine::Physics2D::OverlapCircleAll(center, overlapRadius, checkLayer)) {
        if (col->gameObject() == gameObject()) continue;
        PlaceableItem* other = col->GetComponentInParent<PlaceableItem>();
        // A collider on a child of this block finds this block as its ancestor: never remove itself.
        if (!other || other == this) continue;
        engine::GameObject* go = other->gameObject();
        // An object with several colliders in the circle turns up once per collider; the list
        // makes sure Destroy is requested only once for it.
        if (std::find(removed.begin(), removed.end(), go) != removed.end()) continue;
        removed.push_back(go);
        engine::Object::Destroy(go);
    }
}

void PlaceableItem::PlaySettle() {
    engine::Transform* t = transform();
    // The squash is uniform and ends at (1, 1, 1): start it from the unmirrored scale so that the
    // x scale never passes through zero (a collider cannot be zero wide).
    Vector3 s = t->localScale();
    t->SetLocalScale({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    engine::Sequence seq = engine::Tweens::NewSequence(this);
    // Grows to 1.1 in 0.1 s and returns to 1 in another 0.1 s, 0.2 s in all; the last callback
    // then writes exactly one on all three axes.
    seq.Append(engine::DOScale(t, kSettleScale, kSettleStepSeconds))
        .Append(engine::DOScale(t, 1.0f, kSettleStepSeconds))
        .OnComplete([this] { transform()->SetLocalScale(Vector3::One()); });
}

}  // namespace Gameplay::Components
