#pragma once
// Keeps a canvas's controls clear of the advert banner: while the platform reports a banner over
// the bottom of the screen, every child of this object is laid out as if the canvas ended at the
// banner's top edge (a child anchored to the bottom moves up by the banner's height, one stretched
// over the height gives up that much at its bottom); when the banner goes they come back. Put it on
// the root of a screen canvas.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

class BannerSafeArea : public engine::Behaviour {
    TY_TYPE(BannerSafeArea)
public:
    // The bottom edge in canvas units the children are laid out above now.
    float AppliedInset() const { return applied_; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    // Moves the children's bottom edge to `inset` canvas units above the canvas's.
    void Apply(float inset);
    // The banner's height in this canvas's units.
    float BannerInset() const;

    std::vector<engine::Ref<engine::RectTransform>> children_;
    float applied_ = 0;
};

}  // namespace UI::Components
