/*
 * Turns elapsed game time into beats. Starting stamps the current time, and the queries divide the
 * time since then by the beat interval. The start time doubles as the running flag: a negative
 * value makes the queries answer zero or false. Initialization must succeed before detection can
 * run.
 */
#include "game/Gameplay/Roles/BeatDetector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

TY_REGISTER(BeatDetector) {
    type.Base<engine::Behaviour>();
    type.Field("bpm", &BeatDetector::bpm);
}

void BeatDetector::Awake() {
    Initialize();
}

void BeatDetector::Initialize() {
    if (bpm <= 0) {
        isInitialized = false;
        return;
    }
    // Clearing the start time stops a running count, so after a tempo change StartBeatDetection
    // has to be called again.
    startMusicTime = -1;
    lastReportedBeatCount = -1;
    beatInterval = 60 / bpm;
    isInitialized = true;
}

void BeatDetector::SetBPM(float newBPM) {
    // Written as a negation so that NaN is turned away too.
    if (!(newBPM > 0)) return;
    bpm = newBPM;
    Initialize();
}

void BeatDetector::StartBeatDetection(engine::AudioSource* source) {
    musicSource = source;
    if (!source || !source->isPlaying()) return;
    startMusicTime = engine::Time::timeAsDouble();
    lastReportedBeatCount = -1;
    Utils::GameLogger::Debug("[BeatDetector] 开始节拍检测，开始时间: " +
                             Utils::GameLogger::ToText(startMusicTime));
}

void BeatDetector::StopBeatDetection() {
    musicSource = nullptr;
    startMusicTime = -1;
    lastReportedBeatCount = -1;
}

bool BeatDetector::IsRunning() const {
    engine::AudioSource* source = musicSource.Get();
    return isInitialized && startMusicTime >= 0 && source && source->isPlaying();
}

double BeatDetector::Elapsed() const {
    return IsRunning() ? engine::Time::timeAsDouble() - startMusicTime : -1;
}

int BeatDetector::GetBeatCount() const {
    const double e = Elapsed();
    if (e < 0) return 0;
    // At 120 bpm the interval is 0.5 s, so 1.3 s gives 2.6 beats: count 2, progress 0.6.
    return static_cast<int>(std::floor(e / beatInterval));
}

float BeatDetector::GetBeatProgress() const {
    const double e = Elapsed();
    if (e < 0) return 0;
    const double beats = e / beatInterval;
    return std::clamp(static_cast<float>(beats - std::floor(beats)), 0.0f, 1.0f);
}

bool BeatDetector::IsOnBeat() {
    if (Elapsed() < 0) return false;
    const int count = GetBeatCount();
    // Starting from -1 lets beat 0 be reported at once; beats skipped between two calls are
    // reported as one.
    if (count <= lastReportedBeatCount) return false;
    lastReportedBeatCount = count;
    return true;
}

}  // namespace Gameplay::Roles
