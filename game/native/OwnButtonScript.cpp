/*
 * Hooks the object's own Button in Awake through a WeakCall and drops the hook in OnDestroy.
 */
#include "game/native/OwnButtonScript.h"

#include "engine/core/WeakCall.h"
#include "engine/ui/Button.h"

namespace native {

void OwnButtonScript::Awake() {
    click_.Attach(GetComponent<engine::Button>(), engine::WeakCall(this, &OwnButtonScript::OnClick));
}

void OwnButtonScript::OnDestroy() {
    click_.Detach();
}

}  // namespace native
