#pragma once
// Every sound effect of the game by name, and the one music track. The value names are the names
// in the sound table (content/audio/sounds.json) and the keys of looping effects. (Larsergun and
// Larsersword1 are spelled so.)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core::Data {

enum class AudioName : int32_t {
    Boom = 0,
    Click = 1,
    Collision1 = 2,
    Collision2 = 3,
    DeleteBlock = 4,
    DeleteItem = 5,
    EquipGun = 6,
    EquipItem = 7,
    Generate = 8,
    Grenade = 9,
    Hit = 10,
    Infected = 11,
    Landmine = 12,
    Latch = 13,
    Missile = 14,
    Nuclear = 15,
    Pistol = 16,
    Place = 17,
    Rifle = 18,
    Shotgun = 19,
    Smoke = 20,
    Sniper = 21,
    Heal = 22,
    Bigger = 23,
    Bang1 = 24,
    Bang2 = 25,
    Bang3 = 26,
    OpenDoor = 27,
    Growl = 28,
    Nail = 29,
    Rope = 30,
    Balloon = 31,
    Jetpack = 32,
    Portal = 33,
    Bounce = 34,
    Wind1 = 35,
    Wind2 = 36,
    Fat1 = 37,
    Fat2 = 38,
    Fat3 = 39,
    ArrowShot = 40,
    ArrowHit = 41,
    Exp_Merge1 = 42,
    Exp_Merge2 = 43,
    Gravity = 44,
    Larsergun = 45,
    Larsersword1 = 46,
    ShellDrop = 47,  // a spent casing landing
};
inline constexpr int kAudioNameCount = 48;

enum class MusicName : int32_t { UwUFunk = 0 };
inline constexpr int kMusicNameCount = 1;

// "Boom" for AudioName::Boom; the number as text for a value outside the enum.
std::string AudioNameText(AudioName name);
std::string MusicNameText(MusicName name);
std::optional<AudioName> ParseAudioName(std::string_view text);
std::optional<MusicName> ParseMusicName(std::string_view text);

}  // namespace Core::Data
