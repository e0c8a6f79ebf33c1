#pragma once
// Engine modules (physics, tweens, rendering, audio, UI) plug into the frame loop as subsystems.
// Each phase hook runs at a fixed place of Runtime::Tick; see Runtime.h for the order.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    // After every FixedUpdate of a fixed step (physics steps and delivers its callbacks here).
    virtual void FixedStep() {}
    // After Update and the coroutines (tweens, delayed calls).
    virtual void Update() {}
    // After LateUpdate.
    virtual void LateUpdate() {}
    // After the late destroy flush: draw.
    virtual void Render() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
