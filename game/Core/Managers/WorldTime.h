#pragma once
// The player's hold on the world's clock: pause, single step and slow motion. Each is a named factor
// on the engine's time scale, so it composes with what other code does to the clock (an advert's
// pause) and undoing one never undoes another. While paused, physics, roles, game-time timers and
// effects stop; the interface runs on unscaled time and keeps working. The state lives in the
// running runtime's clock, so a new runtime starts unpaused at full speed.
namespace Core::Managers {

class WorldTime {
public:
    // The speeds slow motion cycles through, full speed first.
    static constexpr float kSpeeds[] = {1.0f, 0.5f, 0.25f};

    static bool IsPaused();
    static void SetPaused(bool paused);
    static void TogglePause();
    // Advances the paused world by exactly one physics step on the next frame; a running world is
    // paused first, so the step is the only one it takes.
    static void Step();

    // The player's speed (1, 1/2 or 1/4), kept while paused.
    static float Speed();
    // Sets one of kSpeeds (another value is refused and logged); false when refused.
    static bool SetSpeed(float speed);
    // The next of kSpeeds after the current one, wrapping to full speed; returns it.
    static float CycleSpeed();
};

}  // namespace Core::Managers
