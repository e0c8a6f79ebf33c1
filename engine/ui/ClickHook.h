#pragma once
// A widget's tap handler on its button's onClick, attached while the widget is enabled and taken
// off again when it is disabled (or the button is gone).
#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

class ClickHook {
public:
    void Attach(engine::Button* button, std::function<void()> handler) {
        Detach();
        if (!button) return;
        button_ = button;
        id_ = button->onClick.AddListener(std::move(handler));
    }
    void Detach() {
        if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(id_);
        button_.Reset();
        id_ = {};
    }
    bool attached() const { return static_cast<bool>(id_) && button_; }

private:
    engine::Ref<engine::Button> button_;
    engine::ListenerId id_;
};

}  // namespace engine
