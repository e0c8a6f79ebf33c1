#pragma once
// The registry of panels by their concrete type. One instance; it survives scene loads when it sits
// on a root object. `panels` is set in the scene; a later panel of the same type replaces an earlier.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UI/Core/BasePanel.h"

namespace UI::Core {

class UIManager : public engine::Behaviour {
    TY_TYPE(UIManager)
public:
    static UIManager* Instance() { return instance.Get(); }

    std::vector<engine::Ref<BasePanel>> panels;

    // The registered panel whose concrete type is T, or null.
    template <class T>
    T* GetPanel() const {
        auto it = panelDict.find(std::type_index(typeid(T)));
        return it == panelDict.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    template <class T>
    void ShowPanel() const {
        if (T* panel = GetPanel<T>()) panel->Show();
    }
    template <class T>
    void HidePanel() const {
        if (T* panel = GetPanel<T>()) panel->Hide();
    }

    void Awake() override;
    void OnDestroy() override;

private:
    std::unordered_map<std::type_index, engine::Ref<BasePanel>> panelDict;

    static inline engine::Ref<UIManager> instance;
};

}  // namespace UI::Core
