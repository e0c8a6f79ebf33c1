#pragma once
// WorldPointer: taps on world objects. Each frame, for every pointer event the UI did not consume
// (Input::IsPointerConsumed), it asks the picker which object is under the pointer's world point
// and calls the IWorldPointerHandler components of that object and its ancestors: down on press,
// up on release (to the object pressed), click when the release is over the same object.
//
// The picker is installed by the module that knows the world's shapes (physics: the topmost
// collider at a point); without one, nothing is picked. Runs in the Update phase of subsystems,
// after behaviours' Update (the UI's event system has marked its pointers by then). The app creates
// it; tests call WorldPointer::Get().
#include <functional>
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/Input.h"

namespace engine {

class GameObject;

struct WorldPointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
    Vector2 worldPosition;
    GameObject* target = nullptr;  // the object that was picked
};

// Implemented by components that react to being tapped in the world (tools, props).
class IWorldPointerHandler {
public:
    virtual ~IWorldPointerHandler() = default;
    virtual void OnWorldPointerDown(const WorldPointerEvent& /*e*/) {}
    virtual void OnWorldPointerUp(const WorldPointerEvent& /*e*/) {}
    virtual void OnWorldPointerClick(const WorldPointerEvent& /*e*/) {}
};

class WorldPointer : public Subsystem {
public:
    // The object under a world point, or null.
    using Picker = std::function<GameObject*(Vector2 world)>;
    static void SetPicker(Picker picker);

    static WorldPointer& Get();
    int Order() const override { return 100; }
    void Update() override;

private:
    void Dispatch(GameObject* go, const WorldPointerEvent& e,
                  void (IWorldPointerHandler::*fn)(const WorldPointerEvent&));

    std::map<int, Ref<GameObject>> pressed_;  // pointer id -> object it went down on
};

}  // namespace engine
