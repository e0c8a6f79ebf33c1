/*
 * Indexes the panels set in the scene by type when the first instance awakes, so that GetPanel can
 * find them without a search.
 */
#include "game/UI/Core/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace UI::Core {

TY_REGISTER(UIManager) {
    type.Base<engine::Behaviour>();
    type.Field("panels", &UIManager::panels);
}

void UIManager::Awake() {
    if (instance) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->ParentObject()) engine::SceneManager::DontDestroyOnLoad(gameObject());
    for (const engine::Ref<BasePanel>& panel : panels) {
        BasePanel* p = panel.Get();
        if (!p) continue;
        // typeid on the object gives its most derived class, so looking a panel up by a base class
        // finds nothing.
        panelDict[std::type_index(typeid(*p))] = p;
    }
}

void UIManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace UI::Core
