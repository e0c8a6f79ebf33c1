/*
 * Turns pointer events from the overlay into grabs, camera pans and clicks. A press tries to grab
 * a body; movement past the threshold stops it being a click and moves the grabbed body or the
 * camera; a release that is still a click deletes, ties, taps, toggles or asks for a spawn. Press,
 * drag and release share the start and last positions and two flags, so they rely on arriving in
 * that order. Spawning is only published on the bus, while grabs, ties and deletions are reported
 * to ActionHistory when one exists.
 */
#include "game/Core/Managers/PlayerInputHandler.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Interfaces/IClosable.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Interfaces/IDraggable.h"
#include "game/Core/Interfaces/IPlaceable.h"
#include "game/Core/Interfaces/ITappable.h"
#include "game/Core/Managers/ActionHistory.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/Utils/GameLogger.h"
#include "game/native/EventTracker.h"

namespace Core::Managers {

using Core::Data::AudioName;
using Core::Data::InputMode;
using Core::Interfaces::IDraggable;
using engine::Collider2D;
using engine::Vector2;
using Gameplay::Components::InputOverlay;
using Utils::GameLogger;

TY_REGISTER(PlayerInputHandler) {
    type.Base<engine::Behaviour>();
    type.Field("grabber", &PlayerInputHandler::grabber);
    type.Field("inputOverlay", &PlayerInputHandler::inputOverlay);
    type.Field("detectRadius", &PlayerInputHandler::detectRadius);
    type.Field("detectLayer", &PlayerInputHandler::detectLayer);
    type.Field("boundsTilemap", &PlayerInputHandler::boundsTilemap);
    type.Field("cameraDragSpeed", &PlayerInputHandler::cameraDragSpeed);
}

namespace {

void PlaySfx(AudioName name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name, 1);
}

std::string CellText(const engine::Vector3Int& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// The nail just driven through `body` at the point, or null.
Gameplay::Ropes::Nail* NailAt(const engine::Rigidbody2D* body, Vector2 worldPos) {
    // TryTie gets no nail back from NailTo, so the new one is found by its body and position. The
    // match allows 0.001 units: a nail 0.0005 from the click is taken, one 0.002 away is not.
    auto* nails = Gameplay::Ropes::NailManager::Instance();
    if (!nails) return nullptr;
    for (Gameplay::Ropes::Nail* nail : nails->Nails())
        if (nail->IsNailed() && nail->SourceRigidbody() == body &&
            Vector2::Distance(nail->transform()->position(), worldPos) < 1e-3f)
            return nail;
    return nullptr;
}

}  // namespace

void PlayerInputHandler::Awake() {
    // May find nothing this early; ResolveCamera then searches again on each call.
    mainCamera = ResolveCamera();
}

void PlayerInputHandler::OnEnable() {
    EventBus::Subscribe(this, &PlayerInputHandler::OnInputModeChanged);
    EventBus::Subscribe(this, &PlayerInputHandler::OnRopeModeChanged);
    EventBus::Subscribe(this, &PlayerInputHandler::OnNailModeChanged);
    // The lambdas capture this component and are registered under it as the key, which is how
    // OnDisable removes them. Without an overlay no pointer input arrives at all.
    if (InputOverlay* overlay = inputOverlay.Get()) {
        overlay->OnPointerDownEvent.AddListener(this,
                                                [this](Vector2 p, int id) { OnOverlayPointerDown(p, id); });
        overlay->OnPointerUpEvent.AddListener(this, [this](Vector2 p, int id) { OnOverlayPointerUp(p, id); });
        overlay->OnDragEvent.AddListener(this, [this](Vector2 p, int id) { OnOverlayDrag(p, id); });
    }
}

void PlayerInputHandler::OnDisable() {
    EventBus::Unsubscribe(this, &PlayerInputHandler::OnInputModeChanged);
    EventBus::Unsubscribe(this, &PlayerInputHandler::OnRopeModeChanged);
    EventBus::Unsubscribe(this, &PlayerInputHandler::OnNailModeChanged);
    if (InputOverlay* overlay = inputOverlay.Get()) {
        overlay->OnPointerDownEvent.RemoveListener(this);
        overlay->OnPointerUpEvent.RemoveListener(this);
        overlay->OnDragEvent.RemoveListener(this);
    }
}

// PublishSpawn sends a screen point that ObjectSpawner converts with its own camera. Both need to
// resolve to the same one, or the spot checked here and the spot spawned at would differ.
engine::Camera* PlayerInputHandler::ResolveCamera() const {
    if (engine::Camera* cam = mainCamera.Get()) return cam;
    if (engine::Camera* cam = engine::Camera::main()) return cam;
    auto all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

TouchGrabNew* PlayerInputHandler::Grabber() const {
    if (TouchGrabNew* g = grabber.Get()) return g;
    // The search result is not stored, so a grabber that appears later is still found while the
    // field is unset.
    auto all = engine::Runtime::Current().FindObjectsOfType<TouchGrabNew>();
    return all.empty() ? nullptr : all.front();
}

// --- modes --------------------------------------------------------------------------------------

void PlayerInputHandler::OnInputModeChanged(Core::Data::InputModeChangeEvent evt) {
    currentMode = evt.Mode;
}

void PlayerInputHandler::OnNailModeChanged(Core::Data::NailModeChangeEvent evt) {
    currentNailOn = evt.NailOn;
}

// Leaving rope mode also clears ropes still waiting for their second end, since no later click
// would finish them.
void PlayerInputHandler::OnRopeModeChanged(Core::Data::RopeModeChangeEvent evt) {
    currentRopeOn = evt.RopeOn;
    if (!currentRopeOn)
        if (auto* ropes = Gameplay::Ropes::RopeManager::Instance()) ropes->ClearSingleRopes();
}

// --- finding things ---------------------------------------------------------------------------

Vector2 PlayerInputHandler::ScreenToWorld(Vector2 screenPos) const {
    engine::Camera* cam = ResolveCamera();
    // With no camera every point becomes the origin. OnOverlayPointerDown refuses a press in that
    // state, so a click does not begin there.
    if (!cam) return {};
    float depth = std::fabs(cam->transform()->position().z);
    return cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

Collider2D* PlayerInputHandler::FindTargetCollider(Vector2 worldPos, float radius) const {
    // A radius of zero or less stands for the configured detectRadius; TryTie passes its own.
    if (radius <= 0) radius = detectRadius;
    std::vector<Collider2D*> front;
    std::vector<Collider2D*> back;
    for (Collider2D* col : engine::Physics2D::OverlapCircleAll(worldPos, radius, detectLayer)) {
        engine::GameObject* go = col->gameObject();
        // Triggers are ignored unless they can be placed on or closed. TrySpawnOrCover needs the
        // closable ones to come through.
        if (col->isTrigger() && !go->GetComponent<Core::Interfaces::IPlaceable>() &&
            !go->GetComponent<Core::Interfaces::IClosable>())
            continue;
        auto* placeable = go->GetComponent<Gameplay::Components::PlaceableItem>();
        // Only a PlaceableItem on the Back layer counts as back; anything without that component
        // is front.
        bool onBack = placeable && placeable->GetLayerType() == LayerType::Back;
        (onBack ? back : front).push_back(col);
    }
    // Back things are considered only when nothing in front was found, however near they are: a
    // front collider 0.3 away beats a back one right under the finger.
    const std::vector<Collider2D*>& chosen = front.empty() ? back : front;
    Collider2D* best = nullptr;
    float bestDistance = 0;
    for (Collider2D* col : chosen) {
        // Measured to the nearest point of the collider, not its centre, so a large object is not
        // passed over for a small neighbour. On equal distances the first one found stays.
        float d = Vector2::Distance(col->ClosestPoint(worldPos), worldPos);
        if (!best || d < bestDistance) {
            best = col;
            bestDistance = d;
        }
    }
    return best;
}

bool PlayerInputHandler::IsOnBorder(Vector2 worldPos) const {
    engine::Tilemap* tiles = boundsTilemap.Get();
    // Without a bounds tilemap nowhere counts as border.
    if (!tiles) return false;
    engine::Vector3Int cell = tiles->WorldToCell(worldPos);
    bool onTile = tiles->HasTile(cell);
    GameLogger::Debug(
        (onTile ? "Clicked Tile at Cell Position: " : "Clicked empty space at Cell Position: ") +
        CellText(cell));
    return onTile;
}

// --- pointer ----------------------------------------------------------------------------------

void PlayerInputHandler::OnOverlayPointerDown(Vector2 screenPos, int /*pointerId*/) {
    if (!ResolveCamera()) return;
    // A press that arrives while a grab runs (a lost release, a second finger) ends that grab first.
    if (TouchGrabNew* g = Grabber(); g && g->IsGrabbing()) g->ReleaseGrab();
    startScreenPos = screenPos;
    isCameraDragging = false;
    // Every press starts as a click, even when it also grabs something; only OnOverlayDrag can
    // take that back.
    isPotentialClick = true;
    TryGrab(ScreenToWorld(screenPos));
    lastScreenPos = screenPos;
}

void PlayerInputHandler::TryGrab(Vector2 worldPos) {
    Collider2D* col = FindTargetCollider(worldPos);
    // The draggable is looked for on the body's object, so pressing a child collider grabs the
    // whole body. Colliders without a body are not grabbed.
    engine::Rigidbody2D* body = col ? col->attachedRigidbody() : nullptr;
    if (!body) return;
    IDraggable* draggable = body->gameObject()->GetComponent<IDraggable>();
    TouchGrabNew* g = Grabber();
    if (!draggable || !g) return;
    GameLogger::Debug("Hit Draggable Object");
    g->StartGrab(worldPos, draggable);
    // Opens a drag entry that OnOverlayPointerUp closes with EndDrag.
    if (ActionHistory* history = ActionHistory::Instance()) history->BeginDrag(body);
}

void PlayerInputHandler::OnOverlayDrag(Vector2 screenPos, int /*pointerId*/) {
    TouchGrabNew* g = Grabber();
    bool grabbing = g && g->IsGrabbing();
    // Distance is taken from the press point, not the previous event, so slow movement adds up:
    // ten steps of 3 pixels in one direction count as 30. Moving back does not make it a click
    // again.
    if ((screenPos - startScreenPos).SqrMagnitude() > DragThresholdSqr) {
        isPotentialClick = false;
        if (!grabbing) isCameraDragging = true;
    }
    if (grabbing)
        g->UpdateGrab(screenPos);
    else if (isCameraDragging)
        PanCamera(screenPos);
    // Updated on every drag event, including those below the threshold, so the first pan moves by
    // one step and does not jump by the whole distance since the press.
    lastScreenPos = screenPos;
}

void PlayerInputHandler::PanCamera(Vector2 screenPos) {
    engine::Camera* cam = ResolveCamera();
    if (!cam || cam->pixelHeight() <= 0) return;
    // orthographicSize is half the visible height. A size of 5 on a 1000 pixel high view gives
    // 0.01 units per pixel, so at speed 1 a 100 pixel drag moves the camera 1 unit.
    float unitsPerPixel = 2 * cam->orthographicSize / static_cast<float>(cam->pixelHeight());
    Vector2 delta = (screenPos - lastScreenPos) * (cameraDragSpeed * unitsPerPixel);
    engine::Vector3 p = cam->transform()->position();
    // The camera moves against the finger so that the world appears to follow it; z is kept.
    cam->transform()->SetPosition({p.x - delta.x, p.y - delta.y, p.z});
}

void PlayerInputHandler::OnOverlayPointerUp(Vector2 /*screenPos*/, int /*pointerId*/) {
    // The grab ends before the click acts, so a click that deletes the pressed object does not
    // leave the grabber holding it.
    if (TouchGrabNew* g = Grabber(); g && g->IsGrabbing()) {
        g->ReleaseGrab();
        // A grab that never left the click distance moved nothing the player meant to move.
        if (ActionHistory* history = ActionHistory::Instance()) history->EndDrag(!isPotentialClick);
    }
    // A click acts where the finger went down, not where it lifted.
    if (isPotentialClick) {
        // Delete mode comes before rope and nail modes, which are handled only inside
        // TrySpawnOrCover.
        if (currentMode == InputMode::Delete)
            TryDelete(startScreenPos);
        else
            TrySpawnOrCover(startScreenPos);
    }
    isPotentialClick = false;
    isCameraDragging = false;
}

// --- clicks -----------------------------------------------------------------------------------

bool PlayerInputHandler::TryTie(Vector2 worldPos) {
    // The result tells TrySpawnOrCover whether the click is used up, not whether something was
    // tied.
    if (!currentRopeOn && !currentNailOn) return false;
    // In rope or nail mode a click never spawns, whatever it finds.
    Collider2D* col = FindTargetCollider(worldPos, kTieRadius);
    IDraggable* draggable = col ? col->gameObject()->GetComponent<IDraggable>() : nullptr;
    engine::Rigidbody2D* body = draggable ? draggable->TargetRigidbody() : nullptr;
    if (!body) return true;
    ActionHistory* history = ActionHistory::Instance();
    // Rope mode wins when both modes are on.
    if (currentRopeOn) {
        if (auto* ropes = Gameplay::Ropes::RopeManager::Instance()) {
            // Fetched before ConnectTo, because a rope that gets its second end is no longer a
            // single one. The first click finds none waiting and records nothing; the second
            // completes the rope, its status reads Double, and it is recorded once.
            Gameplay::Ropes::Rope* waiting = ropes->GetSingleRope();
            ropes->ConnectTo(body, worldPos);
            if (history && waiting && waiting->Status() == Gameplay::Ropes::RopeStatus::Double)
                history->RecordRope(waiting);
        }
    } else if (auto* nails = Gameplay::Ropes::NailManager::Instance()) {
        nails->NailTo(body, worldPos);
        if (history) history->RecordNail(NailAt(body, worldPos), true);
    }
    return true;
}

// The point stays in screen coordinates, since SpawnAtScreen does its own conversion.
void PlayerInputHandler::PublishSpawn(Vector2 screenPos, bool cover) {
    EventBus::Publish(Core::Data::SpawnItemEvent{screenPos, cover});
}

void PlayerInputHandler::TrySpawnOrCover(Vector2 screenPos) {
    Vector2 world = ScreenToWorld(screenPos);
    // The order of these tests is the priority of a click: tie, border, tap, close, then spawn.
    // Each one that applies ends the click.
    if (TryTie(world)) return;
    if (IsOnBorder(world)) {
        GameLogger::Debug("点击了边界");
        return;
    }
    Collider2D* col = FindTargetCollider(world);
    // A tapped tool acts (a bomb's fuse, a saw's motor) and nothing is spawned on it.
    if (col)
        if (auto* tappable = col->gameObject()->GetComponentInParent<Core::Interfaces::ITappable>();
            tappable && tappable->OnTapped())
            return;
    // Only a closable that is currently a trigger is switched here; a solid one goes on to the
    // placement rules below.
    if (col && col->isTrigger()) {
        if (auto* closable = col->gameObject()->GetComponent<Core::Interfaces::IClosable>()) {
            GameLogger::Debug("Hit Closable Object");
            closable->SwitchState();
            return;
        }
    }
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    // Tested this late so that tapping and closing work with nothing selected.
    if (!spawner || !spawner->GetSelectedPrefab()) return;
    if (!col) {
        GameLogger::Debug("Hit No Collider Object");
        PublishSpawn(screenPos, false);
        return;
    }
    auto* placeable = col->gameObject()->GetComponent<Core::Interfaces::IPlaceable>();
    // Anything hit that has no placement rules blocks the spawn.
    if (!placeable) return;
    GameLogger::Debug("Hit Placeable Object");
    // A disabled placeable is treated like empty ground: cover is false, so any category may be
    // spawned.
    if (placeable->IsDisabled()) {
        GameLogger::Debug("Hit Placeable Object - Is Disabled");
        PublishSpawn(screenPos, false);
        return;
    }
    if (!placeable->CanCover()) return;
    GameLogger::Debug("Hit Placeable Object - Can Cover");
    // With cover set, the spawner accepts only a block as the selected template.
    PublishSpawn(screenPos, true);
}

void PlayerInputHandler::TryDelete(Vector2 screenPos) {
    GameLogger::Debug("Try Delete");
    Vector2 world = ScreenToWorld(screenPos);
    Collider2D* col = FindTargetCollider(world);
    if (!col) return;
    // The parent search lets a click on a child part delete the whole item that owns it.
    if (auto* info = col->GetComponentInParent<Core::Data::ItemInfo>()) {
        engine::GameObject* owner = info->gameObject();
        // Recorded while the owner is still whole, before damage or destruction changes it.
        if (ActionHistory* history = ActionHistory::Instance()) history->RecordDelete(owner);
        if (info->category == Core::Data::ItemCategory::Block) {
            PlaySfx(AudioName::DeleteBlock);
            auto* damageable = owner->GetComponent<Core::Interfaces::IDamageable>();
            // Enough to break it, so that its own break behaviour runs.
            if (damageable && damageable->CanTakeDamage()) damageable->TakeDamage(9999, world, {0, 0}, 999);
        } else {
            PlaySfx(AudioName::DeleteItem);
        }
        native::EventTracker::Instance().LogEvent(
            "item_delete",
            {{"item_id", info->itemId}, {"item_category", static_cast<int32_t>(info->category)}});
        // Asked for whether or not damage was dealt, so a block that cannot take damage is removed
        // too.
        engine::Object::Destroy(owner);
    } else {
        GameLogger::Debug("Hit No Item Info Object");
        // A nail is the one thing without ItemInfo that can be deleted; any other hit returns
        // without sound or effect.
        auto* nail = col->gameObject()->GetComponent<Gameplay::Ropes::Nail>();
        if (!nail) return;
        PlaySfx(AudioName::DeleteItem);
        // The flag is false for a removal, where TryTie passes true for a new nail, and the entry
        // is made before BreakNail acts on the nail.
        if (ActionHistory* history = ActionHistory::Instance()) history->RecordNail(nail, false);
        if (auto* nails = Gameplay::Ropes::NailManager::Instance()) nails->BreakNail(nail);
    }
    // Reached only after an item or a nail was handled. The effect plays where the finger pressed,
    // not at the object's centre.
    if (ParticleManager* fx = ParticleManager::Instance()) fx->PlayDelete({world.x, world.y, 0});
}

}  // namespace Core::Managers
