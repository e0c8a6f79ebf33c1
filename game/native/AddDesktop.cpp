/*
 * Registers the button and its click handler, which does nothing.
 */
#include "game/native/AddDesktop.h"

namespace native {

TY_REGISTER(AddDesktop) {
    type.Base<engine::Behaviour>();
    type.Method("OnClick", &AddDesktop::OnClick);
}

}  // namespace native
