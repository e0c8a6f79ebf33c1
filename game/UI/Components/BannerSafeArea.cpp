#include "game/UI/Components/BannerSafeArea.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/render/Screen.h"

namespace UI::Components {

TY_REGISTER(BannerSafeArea) {
    type.Base<engine::Behaviour>();
}

float BannerSafeArea::BannerInset() const {
    engine::AndroidBridge* bridge = engine::AndroidBridge::Current();
    const int pixels = bridge ? bridge->bannerHeight() : 0;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (pixels <= 0 || !rect || engine::Screen::height() <= 0) return 0;
    // A screen canvas's rectangle is the screen divided by its scale.
    return static_cast<float>(pixels) * rect->rect().height / static_cast<float>(engine::Screen::height());
}

void BannerSafeArea::LateUpdate() {
    const float inset = BannerInset();
    if (std::abs(inset - applied_) > 0.01f) Apply(inset);
}

void BannerSafeArea::OnDisable() {
    Apply(0);
}

void BannerSafeArea::Apply(float inset) {
    if (children_.empty()) {
        engine::Transform* t = transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* child = t->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>())
                children_.emplace_back(child);
    }
    // An anchor at height a of the canvas sits at a * H; in the canvas above the banner at
    // inset + a * (H - inset): it moves by inset * (1 - a).
    const float delta = inset - applied_;
    for (const auto& ref : children_) {
        engine::RectTransform* child = ref.Get();
        if (!child) continue;
        engine::Vector2 low = child->offsetMin(), high = child->offsetMax();
        low.y += delta * (1 - child->anchorMin().y);
        high.y += delta * (1 - child->anchorMax().y);
        child->SetOffsetMin(low);
        child->SetOffsetMax(high);
    }
    applied_ = inset;
}

}  // namespace UI::Components
