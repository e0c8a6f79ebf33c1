/*
 * Builds the scene that the music box, dance and gun rack tests run in, and gives them helpers to
 * place items and look into the sound mixer. The constructor wires up the audio manager, the
 * spawner and the event counter, so a derived fixture finds them ready in its SetUp. From there a
 * test places props with Item, lets time run, and reads the outcome from the counter or from the
 * mixer's voices.
 */
#pragma once
// Shared by the mode-prop tests: the character world with an audio manager over the shipped sound
// table (dummy driver), a spawner with its containers, and a listener that counts dance events
// (registered in MusicBoxTest.cpp).
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {

// The counts run on for the life of the world, so a test that plays several dances sets them back
// to 0 between them.
class DanceEventCounter : public engine::Behaviour {
    TY_TYPE(DanceEventCounter)
public:
    int started = 0;
    int stopped = 0;
    void OnStarted(Core::Data::DanceModeStartedEvent) { ++started; }
    void OnStopped(Core::Data::DanceModeStoppedEvent) { ++stopped; }
};

class ModePropsWorld : public RagdollWorld {
protected:
    // Done here and not in SetUp because derived fixtures override SetUp without calling the base
    // one.
    ModePropsWorld() {
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        // Kept inactive until both sources are assigned and their playOnAwake is off, so the
        // manager does not wake with null sources.
        go->SetActive(false);
        audio = go->AddComponent<Core::Managers::AudioManager>();
        auto* music =
            engine::GameObject::Create("Music", go->transform())->AddComponent<engine::AudioSource>();
        auto* sfx = engine::GameObject::Create("Sfx", go->transform())->AddComponent<engine::AudioSource>();
        music->playOnAwake = sfx->playOnAwake = false;
        music->group = engine::AudioGroup::Music;
        audio->musicSource = music;
        audio->sfxSource = sfx;
        go->SetActive(true);
        spawner = engine::GameObject::Create("ObjectSpawner")->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        spawner->roleParent = engine::GameObject::Create("Roles")->transform();
        events = engine::GameObject::Create("Events")->AddComponent<DanceEventCounter>();
        // Subscribed before a test can place a box, so the first start is counted too.
        Core::Managers::EventBus::Subscribe(events, &DanceEventCounter::OnStarted);
        Core::Managers::EventBus::Subscribe(events, &DanceEventCounter::OnStopped);
    }

    engine::GameObject* Item(const std::string& name, engine::Vector2 at) {
        return engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity());
    }

    // The effective volumes of the sounds a source plays (0 when muted).
    static std::vector<float> VolumesOf(const engine::AudioSource* source) {
        auto& mixer = engine::AudioSystem::Current();
        std::vector<float> out;
        // Ids are matched against the mixer's current voices. An id with no voice there adds
        // nothing, so the size of the result is the number of voices found.
        for (uint64_t id : mixer.VoicesOf(source))
            for (const auto& v : mixer.Voices())
                if (v.id == id) out.push_back(v.volume);
        return out;
    }
    // The clips a source started (by file name without folder or extension), in order.
    static std::vector<std::string> ClipsOf(const engine::AudioSource* source) {
        auto& mixer = engine::AudioSystem::Current();
        std::vector<std::string> out;
        for (uint64_t id : mixer.VoicesOf(source))
            for (const auto& v : mixer.Voices())
                if (v.id == id) {
                    std::string clip = v.clip;
                    // The folder goes first, so a dot in a folder name cannot be taken for the
                    // extension: "a.b/Song.ogg" becomes "Song.ogg", then "Song". A name without
                    // slash or dot stays whole.
                    size_t slash = clip.find_last_of('/');
                    if (slash != std::string::npos) clip = clip.substr(slash + 1);
                    size_t dot = clip.find_last_of('.');
                    out.push_back(dot == std::string::npos ? clip : clip.substr(0, dot));
                }
        return out;
    }

    Core::Managers::AudioManager* audio = nullptr;
    Core::Managers::ObjectSpawner* spawner = nullptr;
    DanceEventCounter* events = nullptr;
};

}  // namespace game_test
