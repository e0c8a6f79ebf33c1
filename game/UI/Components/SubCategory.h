#pragma once
// A foldable group of item slots inside a catalogue page: a header with the group's icon and name
// and a fold arrow, and the container of its slots. Folding shrinks the container to nothing and
// then hides it; unfolding shows it and grows it back. Each fold or unfold first stops the one still
// running, so a group unfolded during its fold animation stays unfolded.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/SubCategoryGroup.h"
#include "game/UI/Components/CategoryBinding.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

class SubCategory : public engine::Behaviour {
    TY_TYPE(SubCategory)
public:
    static constexpr float kFoldSeconds = 0.2f;
    using CreateItemSlot = std::function<void(const CategoryBinding& binding, const Data::WorldItem& item,
                                              engine::Transform* parent)>;

    engine::Ref<engine::Button> foldButton;
    engine::Ref<engine::GameObject> itemsContainer;
    engine::Ref<engine::Text> groupNameText;
    engine::Ref<engine::UIImage> foldButtonImage;
    engine::Ref<engine::UIImage> categoryIcon;
    bool isExpanded = true;

    void Initialize(const Data::SubCategoryGroup& group, const CategoryBinding& binding,
                    const CreateItemSlot& onCreateItemSlot);
    void SetExpanded(bool expanded);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnFold();
    void DrawFoldState();

    engine::ClickHook fold_;
    engine::Tween containerTween_;
    engine::Tween arrowTween_;
};

}  // namespace UI::Components
