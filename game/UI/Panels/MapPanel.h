#pragma once
// The modal map window: my world (its last screenshot or cover, and save / enter / reset) and one
// slot per built-in map. Every opening re-reads the current map, the save and the screenshot and
// asks for an interstitial. Actions that close the window run their follow-up (switch, toast,
// analytics) after the 0.25 s closing animation; the window ignores taps while it closes, so a
// double tap never runs an action twice. A failed save is reported as a failure. The panel owns one
// decoded screenshot texture and frees it when it shows another picture.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/MapData.h"
#include "game/UI/Components/MapSlot.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Panels/MapResetPanel.h"

namespace UI::Panels {

class MapPanel : public engine::Behaviour {
    TY_TYPE(MapPanel)
public:
    static constexpr const char* kSavedToast = "我的地图 - 存档成功！";
    static constexpr const char* kSaveFailedToast = "我的地图 - 存档失败！";
    static constexpr const char* kEnterMyWorldToast = "进入我的地图...";
    static constexpr const char* kResetToast = "我的地图 - 重置成功！地图已回到默认状态！";

    engine::Ref<MapResetPanel> mapResetPanel;
    engine::Ref<engine::UIImage> mask;
    engine::Ref<engine::UIImage> content;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::UIImage> myWorldImage;
    engine::Ref<engine::Button> myWorldSaveButton;
    engine::Ref<engine::Button> myWorldEnterButton;
    engine::Ref<engine::Button> myWorldResetButton;
    float buttonSpacing = 10;
    engine::Ref<engine::Transform> otherMapSlotsContainer;
    engine::TemplateRef otherMapSlotPrefab;
    engine::Ref<engine::UIImage> selectedImage;
    std::vector<engine::Ref<UI::Components::MapSlot>> otherMapSlots;
    Data::MapData::MapDataItem defaultMapItem;

    // Anchored x of the reset (left) and save (right) buttons shown side by side, centred on 0.
    struct Pair {
        float left = 0;
        float right = 0;
    };
    static Pair SideBySide(float leftWidth, float rightWidth, float spacing);

    bool IsClosing() const { return closing_; }
    // The texture of the screenshot on show (null while the cover shows).
    const engine::Texture* ScreenshotTexture() const { return screenshot_.get(); }
    // Closes the window, then runs `onComplete`.
    void Dismiss(std::function<void()> onComplete);

    void OnClickSave();
    void OnClickEnter();
    void OnClickReset();
    void OnResetConfirmed();
    void OnMapSlotEnter(Data::MapDataID mapId);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitSlots();
    void RefreshMyWorldPicture();
    void RefreshStates();
    void LayoutMyWorldButtons(Data::MapDataID current, bool hasSave);
    void OnClickClose();
    void ShowPicture(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Texture> owned);
    void SetInteractable(bool value);

    engine::ClickHook close_, save_, enter_, reset_;
    engine::ListenerId resetAction_;
    engine::Ref<engine::CanvasGroup> group_;
    std::shared_ptr<engine::Texture> screenshot_;
    bool hasDefaultItem_ = false;
    bool closing_ = false;
};

}  // namespace UI::Panels
