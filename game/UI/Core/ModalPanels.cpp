/*
 * Keeps the open windows in a vector used as a stack, with the newest at the back. Entries hold
 * references that turn null when a window is destroyed, and each operation discards such entries
 * before relying on the order.
 */
#include "game/UI/Core/ModalPanels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace UI::Core {

namespace {

struct OpenPanel {
    engine::Ref<engine::Object> panel;
    std::function<void()> close;
};

std::vector<OpenPanel>& Stack() {
    static std::vector<OpenPanel> stack;
    return stack;
}

// Forgets windows that were destroyed without closing.
void Prune() {
    std::erase_if(Stack(), [](const OpenPanel& p) { return !p.panel; });
}

}  // namespace

void ModalPanels::Opened(engine::Object* panel, std::function<void()> close) {
    if (!panel) return;
    // Removing an earlier entry first keeps a window from being listed twice.
    Closed(panel);
    Stack().push_back({engine::Ref<engine::Object>(panel), std::move(close)});
}

void ModalPanels::Closed(const engine::Object* panel) {
    std::erase_if(Stack(), [panel](const OpenPanel& p) { return !p.panel || p.panel.Get() == panel; });
}

bool ModalPanels::CloseTopmost() {
    Prune();
    if (Stack().empty()) return false;
    OpenPanel top = std::move(Stack().back());
    // Popped before its close function runs, since that function may call Closed or Opened and so
    // change the same vector.
    Stack().pop_back();
    if (top.close) top.close();
    return true;
}

bool ModalPanels::AnyOpen() {
    Prune();
    return !Stack().empty();
}

}  // namespace UI::Core
