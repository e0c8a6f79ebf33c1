#pragma once
// The desktop's keys for the world menu's entries, in one table: the menu binds its entries to
// them and the README lists them. A phone has no keys; every entry is also in the menu.
#include "engine/platform/Input.h"

namespace UI::Panels {

struct WorldKey {
    engine::Key key;
    bool control;       // held with Control
    const char* label;  // as the README and the menu show it
    const char* what;
};

inline constexpr WorldKey kPauseKey{engine::Key::Space, false, "Space", "pause or resume the world"};
inline constexpr WorldKey kStepKey{engine::Key::Period, false, ".", "while paused, one physics step"};
inline constexpr WorldKey kSpeedKey{engine::Key::S, false, "S", "slow motion: full speed, 1/2, 1/4"};

inline constexpr const WorldKey* kWorldKeys[] = {&kPauseKey, &kStepKey, &kSpeedKey};

}  // namespace UI::Panels
