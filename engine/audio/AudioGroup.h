#pragma once
// Every sound belongs to a group with its own mute switch and volume (the settings screen's music
// and sound toggles).
namespace engine {

enum class AudioGroup { Effects = 0, Music = 1 };
inline constexpr int kAudioGroupCount = 2;

}  // namespace engine
