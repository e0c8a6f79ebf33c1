#pragma once
// One tap handler on a button's onClick that its owner attaches and takes off again: a component
// attaches it when it is enabled (or awakes) and detaches it when it is disabled (or destroyed).
// Detaching is safe when the button is already gone, and attaching again replaces the handler.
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
