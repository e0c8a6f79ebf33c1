/*
 * Turns key presses into the same bus events that select an item, a tap mode, a spawn direction or
 * a block layer. Update polls the keys once a frame, changes the setting kept here and then
 * publishes it; what a tap does is left to the listeners. Selecting an item also returns the tap
 * mode to spawn. Clearing the world goes straight to the rope, nail and spawner managers instead
 * of through the bus.
 */
#include "game/Core/Managers/DevItemPicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/DebugGUI.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using engine::Input;
using engine::Key;

TY_REGISTER(DevItemPicker) {
    type.Base<engine::Behaviour>();
    type.Field("templates", &DevItemPicker::templates);
    type.Field("showLabel", &DevItemPicker::showLabel);
}

namespace {
// The names are indexed by the numeric value of TapMode and the arrow keys wrap at this count, so
// a new mode needs an entry here in the same order and a higher count.
constexpr int kModeCount = 4;
const char* kModeNames[kModeCount] = {"spawn", "rope", "nail", "delete"};
}  // namespace

void DevItemPicker::Awake() {
    if (!engine::Log::IsDevelopmentBuild()) SetEnabled(false);
}

// Any index is accepted and wrapped into the list: with 5 templates, 5 becomes 0 and -1 becomes 4.
// The second modulo is needed because C++ keeps the sign, so -1 % 5 is -1. An empty list changes
// and publishes nothing.
void DevItemPicker::Select(int index) {
    int count = static_cast<int>(templates.size());
    if (count == 0) return;
    selected = ((index % count) + count) % count;
    EventBus::Publish(Core::Data::ItemSelectedEvent{templates[static_cast<size_t>(selected)].Get(), nullptr});
    // Choosing an item leaves the rope, nail and delete modes, as the HUD does.
    if (mode != TapMode::Spawn) SetMode(TapMode::Spawn);
}

// All three events go out on each call, even when the mode stays the same, so leaving a mode is
// announced as well as entering one: Nail sends rope false, nail true and input Normal. The mode
// is stored first because listeners run inside Publish and may ask for it.
void DevItemPicker::SetMode(TapMode newMode) {
    mode = newMode;
    EventBus::Publish(Core::Data::RopeModeChangeEvent{mode == TapMode::Rope});
    EventBus::Publish(Core::Data::NailModeChangeEvent{mode == TapMode::Nail});
    EventBus::Publish(Core::Data::InputModeChangeEvent{
        mode == TapMode::Delete ? Core::Data::InputMode::Delete : Core::Data::InputMode::Normal});
}

void DevItemPicker::Update() {
    if (Input::GetKeyDown(Key::Right)) Select(selected + 1);
    // With nothing selected, Left goes to the last template. Plain subtraction would give -2,
    // which wraps to the last but one.
    if (Input::GetKeyDown(Key::Left)) Select(selected < 0 ? -1 : selected - 1);
    // Read after the selection keys, since Select may just have put the mode back to spawn.
    int m = static_cast<int>(mode);
    if (Input::GetKeyDown(Key::Down)) SetMode(static_cast<TapMode>((m + 1) % kModeCount));
    // Adding the count before subtracting keeps the value from going negative: from spawn, (0 + 4
    // - 1) % 4 is 3, delete.
    if (Input::GetKeyDown(Key::Up)) SetMode(static_cast<TapMode>((m + kModeCount - 1) % kModeCount));
    if (Input::GetKeyDown(Key::F1)) {
        direction = direction == SpawnDirection::Right ? SpawnDirection::Left : SpawnDirection::Right;
        EventBus::Publish(Core::Data::SpawnDirectionChangeEvent{direction});
    }
    if (Input::GetKeyDown(Key::F2)) {
        layer = layer == LayerType::Front ? LayerType::Back : LayerType::Front;
        EventBus::Publish(Core::Data::LayerTypeChangeEvent{layer});
    }
    if (Input::GetKeyDown(Key::F12)) ClearWorld();
    if (showLabel)
        engine::DebugGUI::Label({10, 10, static_cast<float>(engine::Screen::width()) - 20, 40}, Label());
}

// A manager that is absent is skipped, so ropes and nails are cleared even without a spawner. The
// blocks are destroyed one by one here, and their container stays for later spawns.
void DevItemPicker::ClearWorld() {
    Utils::GameLogger::Debug("[DevItemPicker] clearing the world");
    if (auto* ropes = Gameplay::Ropes::RopeManager::Instance()) ropes->ClearAllRopes();
    if (auto* nails = Gameplay::Ropes::NailManager::Instance()) nails->ClearAllNails();
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    if (!spawner) return;
    spawner->ClearDynamicObjects();
    if (engine::Transform* blocks = spawner->BlocksContainer())
        for (engine::Transform* child : blocks->children()) engine::Object::Destroy(child->gameObject());
}

std::string DevItemPicker::Label() const {
    std::string item = selected < 0 ? "-" : templates[static_cast<size_t>(selected)].name;
    return "[dev] item: " + item + "  (Left/Right)   tap: " + kModeNames[static_cast<int>(mode)] +
           "  (Up/Down)   facing: " + (direction == SpawnDirection::Left ? "left" : "right") +
           " (F1)   layer: " + (layer == LayerType::Back ? "back" : "front") + " (F2)   clear (F12)";
}

}  // namespace Core::Managers
