/*
 * Plays the click sound shared by the buttons, or nothing when there is no audio manager instance.
 */
#include "game/UI/Components/UISound.h"

#include "game/Core/Managers/AudioManager.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

void PlayClick() {
    if (auto* audio = Managers::AudioManager::Instance()) audio->PlaySFX(Data::AudioName::Click, 1);
}

}  // namespace UI::Components
