/*
 * Enabling restarts the chosen animation without looping and registers a completion listener; when
 * that fires, the object goes to the pool or is destroyed. Disabling removes the listener, so an
 * object that is enabled again holds one registration rather than one per use. DebugTracks and
 * TrackLines only read the tracks, for logging.
 */
#include "game/Gameplay/Components/SkeletalAnimationAutoReturn.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Components {

using Utils::GameLogger;

TY_REGISTER(SkeletalAnimationAutoReturn) {
    type.Base<engine::Behaviour>();
    type.Field("animationName", &SkeletalAnimationAutoReturn::animationName);
    type.Field("trackIndex", &SkeletalAnimationAutoReturn::trackIndex);
}

void SkeletalAnimationAutoReturn::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void SkeletalAnimationAutoReturn::OnEnable() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // The current name must be read before ClearTracks, which empties the track it comes from. The
    // copy in a local string also leaves the animationName field untouched, so an empty field is
    // resolved afresh at the next enable.
    std::string name = animationName;
    if (name.empty())
        if (auto current = skeleton->GetCurrent(trackIndex)) name = current->animationName;
    skeleton->ClearTracks();
    if (!name.empty()) skeleton->SetAnimation(trackIndex, name, false);
    // The listener holds a Ref instead of a bare this, so a completion that arrives after the
    // component is gone finds null and does nothing.
    engine::Ref<SkeletalAnimationAutoReturn> self = this;
    completeListener_ = skeleton->AddListener(engine::TrackEvent::Complete, [self](engine::TrackEntry&) {
        if (SkeletalAnimationAutoReturn* s = self.Get()) s->OnAnimationComplete();
    });
}

void SkeletalAnimationAutoReturn::OnDisable() {
    // Listener ids count from zero, and -1 means none is registered, so a disable without a
    // successful enable has nothing to remove.
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && completeListener_ >= 0)
        skeleton->RemoveListener(completeListener_);
    completeListener_ = -1;
}

void SkeletalAnimationAutoReturn::OnAnimationComplete() {
    engine::GameObject* go = gameObject();
    if (auto* pool = Core::Managers::PoolManager::Instance()) {
        pool->Return(go);
        return;
    }
    GameLogger::Warning("[SkeletalAnimationAutoReturn] PoolManager 实例不存在，直接销毁 " + go->name);
    engine::Object::Destroy(go);
}

void SkeletalAnimationAutoReturn::DebugTracks() const {
    if (!skeletonAnimation.Get()) {
        GameLogger::Warning("[SkeletalAnimationAutoReturn] " + gameObject()->name +
                            " 的 AnimationState 为空");
        return;
    }
    for (const std::string& line : TrackLines()) GameLogger::Debug(line);
}

std::vector<std::string> SkeletalAnimationAutoReturn::TrackLines() const {
    const engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return {};
    std::vector<std::string> lines{"[SkeletalAnimationAutoReturn] " + gameObject()->name + " 的轨道信息："};
    for (int i = 0; i < engine::SkeletonAnimation::kTrackCount; ++i) {
        auto entry = skeleton->GetCurrent(i);
        // Unused tracks are skipped, so the line numbers can have gaps: with tracks 0 and 3 in
        // use, the heading is followed by those two only.
        if (!entry) continue;
        char time[32];
        std::snprintf(time, sizeof(time), "%.2f", entry->trackTime);
        lines.push_back("  Track " + std::to_string(i) + ": 动画名称 = " + entry->animationName + ", " +
                        "是否完成 = " + GameLogger::ToText(entry->IsComplete()) + ", " +
                        "循环 = " + GameLogger::ToText(entry->loop) + ", " + "时间 = " + time);
    }
    return lines;
}

}  // namespace Gameplay::Components
