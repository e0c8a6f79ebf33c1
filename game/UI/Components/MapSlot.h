#pragma once
// One built-in map in the map panel: cover, name, and either an enter button, a video unlock button
// (while the map is locked) or the current-map badge. The current map counts as unlocked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/MapData.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

class MapSlot : public engine::Behaviour {
    TY_TYPE(MapSlot)
public:
    engine::Ref<engine::UIImage> mapImage;
    engine::Ref<engine::Text> mapName;
    engine::Ref<engine::Button> enterButton;
    engine::Ref<engine::UIImage> currentMapImage;
    engine::Ref<engine::UIImage> selectedImage;
    engine::Ref<engine::Button> unlockButton;
    Data::MapData::MapDataItem mapItem;
    bool needReward = false;
    engine::UIEvent<Data::MapDataID> OnEnter;

    // The entry's id, or Default without an entry.
    Data::MapDataID MapId() const { return hasItem_ ? mapItem.id : Data::MapDataID::Default; }
    // The name shown: the entry's, or the id's name when it has none.
    std::string ShownName() const;

    void Setup(const Data::MapData::MapDataItem* item);
    void SetCurrentMap(bool isCurrent);
    void Enter();
    void Unlock();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnlocked();
    static void Show(engine::Component* c, bool visible);

    engine::ClickHook enter_;
    engine::ClickHook unlock_;
    bool hasItem_ = false;
};

}  // namespace UI::Components
