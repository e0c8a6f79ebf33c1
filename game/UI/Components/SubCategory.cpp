/*
 * Fills one catalogue group with item slots and folds or unfolds it. Initialize sets the header,
 * asks the caller's callback for a slot for each enabled item and draws the fold state; a tap or
 * SetExpanded later changes isExpanded and draws again. DrawFoldState does the animating, turning
 * isExpanded into one tween for the container and one for the arrow.
 */
#include "game/UI/Components/SubCategory.h"

#include "engine/core/Transform.h"
#include "engine/core/WeakCall.h"
#include "engine/tween/TransformTweens.h"
#include "game/UI/Components/GridLayoutPrefHeightFix.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/Utils/GameLogger.h"

namespace UI::Components {

TY_REGISTER(SubCategory) {
    type.Base<engine::Behaviour>();
    type.Field("foldButton", &SubCategory::foldButton);
    type.Field("itemsContainer", &SubCategory::itemsContainer);
    type.Field("groupNameText", &SubCategory::groupNameText);
    type.Field("foldButtonImage", &SubCategory::foldButtonImage);
    type.Field("categoryIcon", &SubCategory::categoryIcon);
    type.Field("isExpanded", &SubCategory::isExpanded);
}

void SubCategory::Awake() {
    fold_.Attach(foldButton.Get(), engine::WeakCall(this, &SubCategory::OnFold));
}

void SubCategory::OnDestroy() {
    fold_.Detach();
}

void SubCategory::Initialize(const Data::SubCategoryGroup& group, const CategoryBinding& binding,
                             const CreateItemSlot& onCreateItemSlot) {
    if (engine::UIImage* icon = categoryIcon.Get()) icon->SetSprite(group.categoryIcon.Get());
    engine::GameObject* container = itemsContainer.Get();
    // A group without its fold button or container is logged and gets no title or slots; the icon
    // above has already been set.
    if (!foldButton || !container) {
        Utils::GameLogger::Error("SubCategory missing required components: FoldButton=" +
                                 Utils::GameLogger::ToText(static_cast<bool>(foldButton)) +
                                 ", ItemsContainer=" + Utils::GameLogger::ToText(container != nullptr));
        return;
    }
    if (engine::Text* title = groupNameText.Get()) title->SetText(group.groupName);
    // Earlier slots are not cleared, so a second call adds to them.
    for (const Data::WorldItem& item : group.items)
        if (item.enabled && onCreateItemSlot) onCreateItemSlot(binding, item, container->transform());
    // Refresh only after the loop, when the slots have been created.
    if (auto* fix = container->GetComponent<GridLayoutPrefHeightFix>()) fix->RefreshHeight();
    DrawFoldState();
}

void SubCategory::OnFold() {
    PlayClick();
    SetExpanded(!isExpanded);
}

void SubCategory::SetExpanded(bool expanded) {
    isExpanded = expanded;
    DrawFoldState();
}

void SubCategory::DrawFoldState() {
    // This matters most when unfolding: a fold tween left running would finish by deactivating the
    // container.
    containerTween_.Kill();
    arrowTween_.Kill();
    engine::GameObject* container = itemsContainer.Get();
    if (!container) return;
    engine::Transform* arrow = foldButtonImage ? foldButtonImage->transform() : nullptr;
    if (isExpanded) {
        // Activate first, or the growth would play on a hidden object.
        container->SetActive(true);
        containerTween_ = engine::DOScaleY(container->transform(), 1, kFoldSeconds)
                              .SetEase(engine::Ease::OutQuad)
                              .SetUpdate(true);
        if (arrow)
            arrowTween_ =
                engine::DOLocalRotateZ(arrow, 0, kFoldSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
        return;
    }
    // The completion callback holds a Ref and checks it when the fold ends, as the container may
    // be gone by then.
    engine::Ref<engine::GameObject> folding(container);
    containerTween_ = engine::DOScaleY(container->transform(), 0, kFoldSeconds)
                          .SetEase(engine::Ease::InQuad)
                          .SetUpdate(true)
                          .OnComplete([folding] {
                              if (engine::GameObject* c = folding.Get()) c->SetActive(false);
                          });
    // The arrow rests at 0 degrees when unfolded and at 180 when folded.
    if (arrow)
        arrowTween_ =
            engine::DOLocalRotateZ(arrow, 180, kFoldSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

}  // namespace UI::Components
