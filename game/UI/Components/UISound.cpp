#include "game/UI/Components/UISound.h"

#include "game/Core/Managers/AudioManager.h"

namespace UI::Components {

void PlayClick() {
    if (auto* audio = ::Core::Managers::AudioManager::Instance())
        audio->PlaySFX(::Core::Data::AudioName::Click, 1);
}

}  // namespace UI::Components
