/*
 * Keeps a list of rows, each pairing an action with a label, an icon or short text, and an
 * optional key. Awake claims the single instance and adds the built-in rows, and AddEntry appends
 * others through the same path. Taps and key presses both end in Select, which runs the action and
 * then refreshes the clock rows. Update polls the keys and compares the clock with the last state
 * shown, so changes made elsewhere reach the rows too. Setters redraw a row only when its value
 * really changes.
 */
#include "game/UI/Panels/WorldMenu.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/WeakCall.h"
#include "engine/platform/Scenario.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Managers/ActionHistory.h"
#include "game/Core/Managers/MapShareCode.h"
#include "game/Core/Managers/WorldTime.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Panels/WorldKeys.h"
#include "game/Utils/GameLogger.h"

namespace UI::Panels {

using Core::Managers::WorldTime;
using Utils::GameLogger;

namespace {
constexpr engine::Color kOnColor = engine::Color::Hex(0xFF9F1C);
constexpr engine::Color kOffColor = engine::Color::White();

// "1x", "1/2", "1/4": the speed as the slow-motion row shows it.
std::string SpeedText(float speed) {
    // Rounds the inverse to the nearest whole number: 0.5 gives 2 + 0.5, cut to 2, so "1/2"; 0.25
    // gives "1/4". Speeds of 1 and above all read "1x".
    if (speed >= 1) return "1x";
    char text[16];
    std::snprintf(text, sizeof text, "1/%d", static_cast<int>(1 / speed + 0.5f));
    return text;
}
}  // namespace

// Held through unique_ptr, so a row keeps its address when the list grows and its click hook is
// never moved. `object` stays null when no row could be built.
struct WorldMenu::Row {
    int id = 0;
    WorldMenuEntry entry;
    bool on = false;
    engine::Ref<engine::GameObject> object;
    engine::ClickHook click;
};

TY_REGISTER(WorldMenu) {
    type.Base<engine::Behaviour>();
    type.Field("toggleButton", &WorldMenu::toggleButton);
    type.Field("toggleBackground", &WorldMenu::toggleBackground);
    type.Field("list", &WorldMenu::list);
    type.Field("entryPrefab", &WorldMenu::entryPrefab);
}

void WorldMenu::Awake() {
    // A second menu destroys its own object and returns before adding any entries, so the first
    // one stays the instance.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    if (engine::GameObject* l = list.Get()) l->SetActive(false);
    AddClockEntries();
    AddMapEntries();
}

void WorldMenu::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the menu that is really in use.
    if (instance.Get() == this) instance.Reset();
}

void WorldMenu::OnEnable() {
    toggle_.Attach(toggleButton.Get(), engine::WeakCall(this, &WorldMenu::OnToggle));
    // Labels are looked up again on each enable, so rows pick up a language changed while the menu
    // was disabled.
    for (auto& row : rows_) ApplyRow(*row);
}

void WorldMenu::OnDisable() {
    toggle_.Detach();
}

// --- entries ---------------------------------------------------------------------------------

int WorldMenu::AddEntry(WorldMenuEntry entry) {
    // The id is given before BuildRow, because the click callback captures it. Ids count up from 1
    // and are not reused, so 0, the initial value of the clock entry ids, never matches a row.
    auto row = std::make_unique<Row>();
    row->id = nextId_++;
    row->entry = std::move(entry);
    BuildRow(*row);
    rows_.push_back(std::move(row));
    LayoutList();
    return rows_.back()->id;
}

WorldMenu::Row* WorldMenu::Find(int id) const {
    for (const auto& row : rows_)
        if (row->id == id) return row.get();
    return nullptr;
}

engine::GameObject* WorldMenu::EntryObject(int id) const {
    Row* row = Find(id);
    return row ? row->object.Get() : nullptr;
}

void WorldMenu::BuildRow(Row& row) {
    engine::GameObject* prefab = entryPrefab.Get();
    engine::GameObject* parent = list.Get();
    // Without a template or list the entry is still stored, and ReadShortcuts still finds it by
    // its key; it just has nothing to draw or tap.
    if (!prefab || !parent) {
        GameLogger::Warning("[WorldMenu] no row template or list: '" + row.entry.labelKey +
                            "' answers its key only");
        return;
    }
    engine::GameObject* go = engine::Instantiate(prefab, parent->transform());
    go->name = row.entry.labelKey;
    row.object = go;
    // The callback captures the id and a weak reference, not the row, so each tap goes through
    // Find like any other selection.
    const int id = row.id;
    engine::Ref<WorldMenu> self(this);
    row.click.Attach(go->GetComponent<engine::Button>(), [self, id] {
        if (WorldMenu* menu = self.Get()) {
            UI::Components::PlayClick();
            menu->Select(id);
        }
    });
    ApplyRow(row);
}

// Redraws the whole row from its entry. Children are found by name, and a missing one is skipped,
// so a template may leave out "Badge" or "Key", for instance.
void WorldMenu::ApplyRow(Row& row) {
    engine::GameObject* go = row.object.Get();
    if (!go) return;
    engine::Transform* t = go->transform();
    auto text = [t](const char* child) -> engine::Text* {
        engine::Transform* c = t->Find(child);
        return c ? c->gameObject()->GetComponent<engine::Text>() : nullptr;
    };
    const WorldMenuEntry& e = row.entry;
    if (engine::Text* label = text("Label"))
        label->SetText(Localization::LanguageManager::ShownText(e.labelKey));
    // The badge is emptied as soon as an icon is named, even if that icon then fails to load.
    if (engine::Text* badge = text("Badge")) badge->SetText(e.icon.empty() ? e.text : std::string());
    if (engine::Text* key = text("Key")) {
        // The engine's key name is the default, and a match on both key and control in kWorldKeys
        // replaces it, so Period without Control shows as ".". Entries without a key get an empty
        // text and no "Ctrl+" prefix.
        std::string name = e.key == engine::Key::Other ? std::string() : std::string(engine::KeyName(e.key));
        for (const WorldKey* k : kWorldKeys)
            if (k->key == e.key && k->control == e.control) name = k->label;
        key->SetText(e.control && !name.empty() ? "Ctrl+" + name : name);
    }
    if (engine::Transform* iconObject = t->Find("Icon")) {
        if (auto* icon = iconObject->gameObject()->GetComponent<engine::UIImage>()) {
            std::shared_ptr<engine::Sprite> sprite;
            if (!e.icon.empty()) {
                std::string error;
                sprite = engine::SpriteLibrary::Load(e.icon, &error);
                if (!sprite) GameLogger::Warning("[WorldMenu] " + error);
            }
            icon->SetSprite(sprite);
            // An image with no sprite is switched off rather than left enabled with nothing to
            // show, both for text entries and after a failed load.
            icon->SetEnabled(sprite != nullptr);
        }
    }
    if (auto* background = go->GetComponent<engine::UIImage>())
        background->color = row.on ? kOnColor : kOffColor;
}

void WorldMenu::SetEntryLabel(int id, const std::string& labelKey) {
    if (Row* row = Find(id); row && row->entry.labelKey != labelKey) {
        row->entry.labelKey = labelKey;
        ApplyRow(*row);
    }
}

void WorldMenu::SetEntryText(int id, const std::string& text) {
    if (Row* row = Find(id); row && row->entry.text != text) {
        row->entry.text = text;
        ApplyRow(*row);
    }
}

void WorldMenu::SetEntryIcon(int id, const std::string& icon) {
    if (Row* row = Find(id); row && row->entry.icon != icon) {
        row->entry.icon = icon;
        ApplyRow(*row);
    }
}

void WorldMenu::SetEntryOn(int id, bool on) {
    if (Row* row = Find(id); row && row->on != on) {
        row->on = on;
        ApplyRow(*row);
    }
}

bool WorldMenu::Select(int id) {
    Row* row = Find(id);
    if (!row) return false;
    // The callback may add entries: keep what it needs before the list can grow.
    std::function<void()> run = row->entry.onSelect;
    if (run) run();
    // Refreshes at once, so a tap on pause changes its row without waiting for the next Update.
    ShowClockState();
    return true;
}

// --- opening ---------------------------------------------------------------------------------

void WorldMenu::LayoutList() {
    engine::GameObject* l = list.Get();
    auto* rt = l ? l->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const float rows = static_cast<float>(rows_.size());
    // Spacing counts only the gaps between rows. Three rows need 2 * 16 + 3 * 88 + 2 * 8 = 312; an
    // empty list is just its padding, 32, and the check keeps the gap count from going to -1.
    const float height = 2 * kPadding + rows * kRowHeight + (rows > 1 ? (rows - 1) * kRowSpacing : 0);
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

bool WorldMenu::IsOpen() const {
    engine::GameObject* l = list.Get();
    return l && l->activeSelf();
}

void WorldMenu::SetOpen(bool open) {
    engine::GameObject* l = list.Get();
    if (!l || open == IsOpen()) return;
    // A tween still running from the last opening would keep writing the scale after the lines
    // below set it.
    openTween_.Kill();
    engine::Transform* t = l->transform();
    if (open) {
        l->SetActive(true);
        // Starts flat so that the tween unfolds the list downwards in scale from 0 to 1. Closing
        // has no animation: it hides the list and restores full scale, in case it was closed
        // halfway through opening.
        t->SetLocalScale({1, 0, 1});
        // Unscaled: the menu opens and closes while the world is paused.
        openTween_ = engine::DOScaleY(t, 1, kOpenSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
        return;
    }
    l->SetActive(false);
    t->SetLocalScale({1, 1, 1});
}

void WorldMenu::Toggle() {
    SetOpen(!IsOpen());
}

void WorldMenu::OnToggle() {
    UI::Components::PlayClick();
    Toggle();
}

// --- the world's clock -----------------------------------------------------------------------

void WorldMenu::AddClockEntries() {
    // The returned ids are kept because ShowClockState rewrites these rows. The final call there
    // corrects the initial labels if the clock is already paused or slowed.
    pauseEntry_ = AddEntry(
        {"暂停", "ui_pause", "", kPauseKey.key, kPauseKey.control, [] { WorldTime::TogglePause(); }});
    stepEntry_ = AddEntry({"单步", "ui_step", "", kStepKey.key, kStepKey.control, [] { WorldTime::Step(); }});
    speedEntry_ = AddEntry(
        {"慢动作", "", SpeedText(1), kSpeedKey.key, kSpeedKey.control, [] { WorldTime::CycleSpeed(); }});
    shownPaused_ = false;
    shownSpeed_ = 1;
    ShowClockState();
}

// Undo and redo, and the map as a share code. Their managers read their own keys (Control+Z,
// Control+Y or Control+Shift+Z, Control+C, Control+V), so the rows carry none; each looks its
// manager up when tapped, as the managers live with the world and may come after the menu.
void WorldMenu::AddMapEntries() {
    using Core::Managers::ActionHistory;
    using Core::Managers::MapShareCode;
    // The ids of these rows are dropped, as nothing updates them later. A tap does nothing when
    // the manager does not exist.
    AddEntry({"撤销", "ui_undo", "", engine::Key::Other, false, [] {
                  if (ActionHistory* history = ActionHistory::Instance()) history->PlayerUndo();
              }});
    AddEntry({"重做", "ui_redo", "", engine::Key::Other, false, [] {
                  if (ActionHistory* history = ActionHistory::Instance()) history->PlayerRedo();
              }});
    AddEntry({"复制分享码", "ui_share_copy", "", engine::Key::Other, false, [] {
                  if (MapShareCode* codes = MapShareCode::Instance()) codes->CopyCode();
              }});
    AddEntry({"粘贴分享码", "ui_share_paste", "", engine::Key::Other, false, [] {
                  if (MapShareCode* codes = MapShareCode::Instance()) codes->PasteCode();
              }});
}

// The rows follow the clock, whoever changed it (a key, a tap, other code).
void WorldMenu::ShowClockState() {
    const bool paused = WorldTime::IsPaused();
    const float speed = WorldTime::Speed();
    // The label names what the next tap will do, while the accent shows the present state: a
    // paused world reads as "继续" on the accent colour.
    SetEntryLabel(pauseEntry_, paused ? "继续" : "暂停");
    SetEntryIcon(pauseEntry_, paused ? "ui_play" : "ui_pause");
    SetEntryOn(pauseEntry_, paused);
    SetEntryText(speedEntry_, SpeedText(speed));
    SetEntryOn(speedEntry_, speed < 1);
    // Remembered so that Update can tell when the clock has moved on from what the rows show.
    shownPaused_ = paused;
    shownSpeed_ = speed;
    if (engine::UIImage* bg = toggleBackground.Get()) bg->color = paused || speed < 1 ? kOnColor : kOffColor;
}

void WorldMenu::ReadShortcuts() {
    const bool control = engine::Input::GetKey(engine::Key::Control);
    // Ids are collected first and run afterwards, because an action may call AddEntry and grow
    // rows_, which would break the loop over it.
    std::vector<int> due;
    for (const auto& row : rows_) {
        const WorldMenuEntry& e = row->entry;
        // Control must match exactly, so Control+S does not trigger the slow-motion entry on plain
        // S.
        if (e.key != engine::Key::Other && e.control == control && engine::Input::GetKeyDown(e.key))
            due.push_back(row->id);
    }
    for (int id : due) Select(id);
}

void WorldMenu::Update() {
    ReadShortcuts();
    // Speeds are compared exactly, which works because shownSpeed_ is a copy of an earlier Speed()
    // value and not a computed one.
    if (WorldTime::IsPaused() != shownPaused_ || WorldTime::Speed() != shownSpeed_) ShowClockState();
}

}  // namespace UI::Panels
