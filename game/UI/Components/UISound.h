#pragma once
// The tap sound every button of the interface plays before it acts.
namespace UI::Components {

// Plays `Click` at full volume through the audio manager; nothing when there is none.
void PlayClick();

}  // namespace UI::Components
