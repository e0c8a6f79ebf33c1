/*
 * Converts sound and music names to text and back by position in two tables: entry i is the text
 * of enum value i. Both directions read the same table, so the text of a listed value parses back
 * to that value.
 */
#include "game/Core/Data/AudioName.h"

#include <array>

namespace Core::Data {

namespace {

// The order must follow AudioName exactly, as a swapped pair would silently exchange two sounds.
// Too many names do not compile, but too few leave null pointers at the end, which cannot be made
// into strings.
constexpr std::array<const char*, kAudioNameCount> kAudioNames = {
    "Boom",       "Click",      "Collision1", "Collision2", "DeleteBlock",  "DeleteItem", "EquipGun",
    "EquipItem",  "Generate",   "Grenade",    "Hit",        "Infected",     "Landmine",   "Latch",
    "Missile",    "Nuclear",    "Pistol",     "Place",      "Rifle",        "Shotgun",    "Smoke",
    "Sniper",     "Heal",       "Bigger",     "Bang1",      "Bang2",        "Bang3",      "OpenDoor",
    "Growl",      "Nail",       "Rope",       "Balloon",    "Jetpack",      "Portal",     "Bounce",
    "Wind1",      "Wind2",      "Fat1",       "Fat2",       "Fat3",         "ArrowShot",  "ArrowHit",
    "Exp_Merge1", "Exp_Merge2", "Gravity",    "Larsergun",  "Larsersword1", "ShellDrop"};
constexpr std::array<const char*, kMusicNameCount> kMusicNames = {"UwUFunk"};

template <class E, size_t N>
std::string TextOf(const std::array<const char*, N>& names, E value) {
    auto i = static_cast<int32_t>(value);
    // The sign is tested before the cast to size_t, which would turn a negative value into a huge
    // one. For AudioName, 47 gives "ShellDrop" and 48 gives "48".
    return i >= 0 && static_cast<size_t>(i) < N ? names[static_cast<size_t>(i)] : std::to_string(i);
}

// The match is exact and case-sensitive, so "click" finds nothing, and neither does a number that
// TextOf wrote for an unlisted value.
template <class E, size_t N>
std::optional<E> Parse(const std::array<const char*, N>& names, std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string AudioNameText(AudioName name) {
    return TextOf(kAudioNames, name);
}
std::string MusicNameText(MusicName name) {
    return TextOf(kMusicNames, name);
}
std::optional<AudioName> ParseAudioName(std::string_view text) {
    return Parse<AudioName>(kAudioNames, text);
}
std::optional<MusicName> ParseMusicName(std::string_view text) {
    return Parse<MusicName>(kMusicNames, text);
}

}  // namespace Core::Data
