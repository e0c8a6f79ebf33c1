/*
 * Plays the dance music from one box at a time and keeps the shared dance period in step with it.
 * The static members hold the listed boxes, the current box and whether a start event is still
 * open. Play and Stop each take a flag that tells a hand-over between boxes from a real start or
 * end; only the latter touches the dance mode, the dance floor and the events. Enabling lists a
 * box, and disabling or destroying it goes through Leave, which may pass the music on.
 */
#include "game/Gameplay/Props/MusicBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/DanceManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Gameplay/Roles/BeatDetector.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Props {

using Roles::BeatDetector;
using Roles::RoleManager;
using Utils::GameLogger;

TY_REGISTER(MusicBox) {
    type.Base<engine::Behaviour>();
    type.Field("audioSource", &MusicBox::audioSource);
    type.Field("musicEffect", &MusicBox::musicEffect);
    type.Field("bpm", &MusicBox::bpm);
}

bool MusicBox::IsPlaying() {
    MusicBox* box = currentPlayingBox.Get();
    // The reference alone is not enough: the box must also still be marked as playing.
    return box && box->isPlaying;
}

BeatDetector* MusicBox::GetCurrentBeatDetector() {
    MusicBox* box = currentPlayingBox.Get();
    return box ? box->beatDetector.Get() : nullptr;
}

void MusicBox::Awake() {
    if (audioSource) ShowEffect(false);
    beatDetector = GetComponent<BeatDetector>();
}

void MusicBox::OnEnable() {
    // Dead entries go first, then the box is added only if it is not listed yet, so enabling it
    // again makes no duplicate.
    std::erase_if(allMusicBoxes, [](const engine::Ref<MusicBox>& b) { return !b; });
    bool listed = std::any_of(allMusicBoxes.begin(), allMusicBoxes.end(),
                              [this](const engine::Ref<MusicBox>& b) { return b.Get() == this; });
    if (!listed) allMusicBoxes.emplace_back(this);
}

void MusicBox::OnDisable() {
    Leave();
}

void MusicBox::OnDestroy() {
    Leave();
}

void MusicBox::Leave() {
    // The box leaves the list before a successor is sought. Leave can run twice, on disable and on
    // destroy; the second time isPlaying is already false, so the music is not handed over again.
    std::erase_if(allMusicBoxes, [this](const engine::Ref<MusicBox>& b) { return !b || b.Get() == this; });
    if (currentPlayingBox.Get() == this && isPlaying) StopAndMaybeSwitch();
}

void MusicBox::OnCollisionEnter2D(const engine::Collision2D&) {
    if (!IsPlaying()) Play(false);
}

void MusicBox::StartMusic() {
    Play(false);
}

// Ends the dance period for every box: none keeps its music on once the dance is over.
void MusicBox::StopMusic() {
    // Works on a copy, so a change to the shared list during a Stop cannot upset the loop. The
    // other boxes stop as in a hand-over, which leaves the single end of the dance to the last
    // line.
    for (const engine::Ref<MusicBox>& ref : std::vector<engine::Ref<MusicBox>>(allMusicBoxes)) {
        MusicBox* box = ref.Get();
        if (box && box != this && box->isPlaying) box->Stop(false);
    }
    Stop(true);
}

void MusicBox::Play(bool isAutoSwitch) {
    isPlaying = true;
    currentPlayingBox = this;
    BeatDetector::SetCurrent(beatDetector.Get());
    // A box without a source is still marked as playing and shows its effect, but starts no dance.
    // A missing music clip, in contrast, only leaves the dance silent.
    if (engine::AudioSource* source = audioSource.Get()) {
        auto* audio = Core::Managers::AudioManager::Instance();
        std::shared_ptr<engine::AudioClip> music =
            audio ? audio->GetMusic(Core::Data::MusicName::UwUFunk) : nullptr;
        if (music) {
            // The box's own source belongs to the music group, so the music switch mutes it.
            source->group = engine::AudioGroup::Music;
            source->clip = engine::AssetRef<engine::AudioClip>(music);
            source->loop = true;
            source->volume = kMusicVolume;
            source->Play();
            if (BeatDetector* detector = beatDetector.Get()) {
                // The tempo is set before detection starts, and the source is already playing by
                // then.
                detector->SetBPM(bpm);
                detector->StartBeatDetection(source);
            }
        }
        // After a hand-over the dance is still running, so nothing is started a second time.
        if (!isAutoSwitch) {
            RoleManager& roles = RoleManager::Instance();
            if (!roles.DanceOn()) roles.UpdateDanceMode(true);
            if (auto* floor = Core::Managers::DanceManager::Instance()) floor->StartDance();
            // The flag is shared by the boxes, so one period publishes one start event even if
            // Play is called again.
            if (!danceActive) {
                danceActive = true;
                Core::Managers::EventBus::Publish(Core::Data::DanceModeStartedEvent{});
            }
        }
    }
    ShowEffect(true);
    GameLogger::Debug("[MusicBox] 开始播放音乐");
}

void MusicBox::Stop(bool isEndOfDance) {
    isPlaying = false;
    // While another box is the current one, its reference and beat detector must stay in place.
    if (currentPlayingBox.Get() == this || !currentPlayingBox) {
        currentPlayingBox = nullptr;
        BeatDetector::SetCurrent(nullptr);
    }
    if (BeatDetector* detector = beatDetector.Get()) detector->StopBeatDetection();
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    ShowEffect(false);
    // A hand-over ends here, with the dance mode left on for the next box.
    if (!isEndOfDance) {
        GameLogger::Debug("[MusicBox] 停止播放音乐（自动切换）");
        return;
    }
    // Without an open start event no stop event is sent, but dance mode and floor are switched off
    // either way.
    if (danceActive) {
        danceActive = false;
        Core::Managers::EventBus::Publish(Core::Data::DanceModeStoppedEvent{});
    }
    RoleManager::Instance().UpdateDanceMode(false);
    if (auto* floor = Core::Managers::DanceManager::Instance()) floor->StopDance();
    GameLogger::Debug("[MusicBox] 停止播放音乐（整轮结束），关闭舞蹈模式");
}

void MusicBox::StopAndMaybeSwitch() {
    std::vector<MusicBox*> others;
    for (const engine::Ref<MusicBox>& ref : allMusicBoxes) {
        MusicBox* box = ref.Get();
        // A disabled or inactive box cannot take over, even if it is listed.
        if (box && box != this && box->IsActiveAndEnabled()) others.push_back(box);
    }
    if (others.empty()) {
        Stop(true);
        return;
    }
    MusicBox* next = others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
    // Stop clears the shared references and Play fills them with the next box. The flags false and
    // true keep the dance going across the change.
    Stop(false);
    next->Play(true);
}

void MusicBox::ShowEffect(bool shown) {
    if (engine::ParticleSystem* effect = musicEffect.Get()) effect->SetShown(shown);
}

}  // namespace Gameplay::Props
