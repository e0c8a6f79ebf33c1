#pragma once
// The HUD's world menu: a button that opens a short list of entries, each a row with an icon (or a
// short text in its place), a label from the language table and its desktop key. The menu brings
// the world's clock entries (pause, single step, slow motion) and the map's (undo, redo, copy and
// paste a share code); other code adds its own with
// AddEntry, and each entry also answers its key while the world scene runs. One instance, with
// the HUD.
//
//   if (auto* menu = UI::Panels::WorldMenu::Instance())
//       menu->AddEntry({"撤销", "ui_undo", "", engine::Key::Z, true, engine::WeakCall(this, &X::Undo)});
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIImage.h"

namespace UI::Panels {

struct WorldMenuEntry {
    std::string labelKey;                  // the label's Chinese text, its key in the language table
    std::string icon;                      // a sprite name; empty: `text` stands in the icon's place
    std::string text;                      // a short text shown instead of an icon ("1/2")
    engine::Key key = engine::Key::Other;  // the desktop key; Other: none
    bool control = false;                  // the key is pressed with Control
    // Runs on a tap of the row or a press of the key. Bind it weakly (engine::WeakCall) when it
    // calls an object that may go before the menu.
    std::function<void()> onSelect;
};

class WorldMenu : public engine::Behaviour {
    TY_TYPE(WorldMenu)
public:
    static constexpr float kOpenSeconds = 0.15f;
    static constexpr float kRowHeight = 88;
    static constexpr float kRowSpacing = 8;
    static constexpr float kPadding = 16;

    static WorldMenu* Instance() { return instance.Get(); }

    engine::Ref<engine::Button> toggleButton;
    engine::Ref<engine::UIImage> toggleBackground;  // accent while the world is paused or slowed
    engine::Ref<engine::GameObject> list;
    engine::TemplateRef entryPrefab;

    // Adds a row at the end of the list; returns its id for the setters below.
    int AddEntry(WorldMenuEntry entry);
    // Changes a row's label (a language-table key), its short text, its icon, or marks it on
    // (accent background). Unknown ids are ignored.
    void SetEntryLabel(int id, const std::string& labelKey);
    void SetEntryText(int id, const std::string& text);
    void SetEntryIcon(int id, const std::string& icon);
    void SetEntryOn(int id, bool on);
    // Runs an entry as a tap would; false for an unknown id.
    bool Select(int id);
    int EntryCount() const { return static_cast<int>(rows_.size()); }
    // The row's object (null for an unknown id), for tests and pictures.
    engine::GameObject* EntryObject(int id) const;

    bool IsOpen() const;
    void SetOpen(bool open);
    void Toggle();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Row;
    Row* Find(int id) const;
    void BuildRow(Row& row);
    void ApplyRow(Row& row);
    void LayoutList();
    void AddClockEntries();
    void AddMapEntries();
    void ReadShortcuts();
    void ShowClockState();
    void OnToggle();

    std::vector<std::unique_ptr<Row>> rows_;
    int nextId_ = 1;
    engine::ClickHook toggle_;
    engine::Tween openTween_;
    int pauseEntry_ = 0, stepEntry_ = 0, speedEntry_ = 0;
    bool shownPaused_ = false;
    float shownSpeed_ = 1;

    static inline engine::Ref<WorldMenu> instance;
};

}  // namespace UI::Panels
