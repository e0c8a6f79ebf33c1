#pragma once
// The interface's way to the advert bridge. The bridge (ADManager) installs its four calls while it
// lives, bound to its own object; every call here first checks that the bridge is still there.
// Without one (a world scene run on its own, tests) interstitials and the start and end of a game
// are not reported, and a rewarded video is never granted: ShowVideo answers that none is
// available, runs the failure callback and logs why.
#include <functional>

#include "engine/core/Object.h"

namespace UI::Core {

struct AdvertCalls {
    std::function<void()> showInsert;
    std::function<void()> enterGame;
    std::function<void()> gameOver;
    // Plays a rewarded video; exactly one of the two callbacks runs, later.
    std::function<void(std::function<void()> onSuccess, std::function<void()> onFailure)> showVideo;
    // Keeps what runs when the Android side asks the game to exit (its back key).
    std::function<void(std::function<void()> onExit)> registerExit;
};

class Adverts {
public:
    // The bridge's calls, valid while `owner` lives (a later Install replaces them).
    static void Install(engine::Object* owner, AdvertCalls calls);
    // Removes the calls if `owner` installed them.
    static void Uninstall(const engine::Object* owner);
    static bool Available();

    static void ShowInsert();
    static void EnterGame();
    static void GameOver();
    // False when no bridge can play a video (onFailure has then run).
    static bool ShowVideo(std::function<void()> onSuccess, std::function<void()> onFailure = {});
    // What runs when the phone's back key reaches the game (the bridge keeps one; a later call
    // replaces it). False when no bridge is there to hear the key.
    static bool OnExitRequest(std::function<void()> onExit);
};

}  // namespace UI::Core
