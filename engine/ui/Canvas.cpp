/*
 * Keeps a root canvas fitted to the screen and registers enabled canvases with the UI system.
 * Enabling takes a fresh sequence number, registers, makes sure an event system exists and then
 * fits the rectangle; nested canvases skip the fitting.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

TY_REGISTER(Canvas) {
    type.Base<Behaviour>();
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::SetScaleFactor(float s) {
    // Zero and negative factors are ignored and the old one stays, since UpdateRect divides by it.
    if (s <= 0) return;
    scaleFactor_ = s;
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->ParentObject();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk does not stop at the first canvas found, so the outermost one wins; without any
    // above, the canvas is its own root.
    for (GameObject* p = gameObject()->ParentObject(); p; p = p->ParentObject())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UISystem& ui = UISystem::Get();
    enableSequence_ = ui.NextSequence();
    ui.Register(this);
    EventSystem::EnsureExists();
    if (isRootCanvas()) UpdateRect();
}

void Canvas::OnDisable() {
    // TryGet may return null, in which case there is nothing to unregister from.
    if (UISystem* ui = UISystem::TryGet()) ui->Unregister(this);
}

void Canvas::UpdateRect() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->IsActiveAndEnabled()) SetScaleFactor(scaler->ComputeScaleFactor(w, h));
    float s = scaleFactor_;
    Transform* t = transform();
    if (t->localScale() != Vector3{s, s, 1}) t->SetLocalScale({s, s, 1});
    if (t->localEulerAngles() != Vector3{}) t->SetLocalEulerAngles({});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units but the position is in screen pixels. On a 1920 by 1080 screen
    // with factor 2, the size is 960 by 540, which the scale turns back into the full screen, and
    // the centred pivot sits at (960, 540).
    rt->SetSizeDelta({w / s, h / s});
    rt->SetAnchoredPosition({w / 2, h / 2});
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().UpdateCanvases();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    return UISystem::Get().RootCanvases();
}

}  // namespace engine
