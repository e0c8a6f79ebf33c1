#pragma once
// Small components that record what the engine calls on them, shared by the core tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace testing_core {

// The journal all Recorders write to: "name.Hook".
std::vector<std::string>& Journal();

class Recorder : public engine::Behaviour {
    TY_TYPE(Recorder)
public:
    std::string label = "r";
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void FixedUpdate() override {
        if (logUpdates) Journal().push_back(label + ".FixedUpdate");
    }
    void Update() override {
        if (logUpdates) Journal().push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (logUpdates) Journal().push_back(label + ".LateUpdate");
    }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    bool logUpdates = false;
};

// Same hooks with an earlier execution order.
class EarlyRecorder : public Recorder {
    TY_TYPE(EarlyRecorder)
};

struct Pair {
    TY_TYPE(Pair)
public:
    int count = 0;
    engine::Ref<engine::GameObject> object;
};

enum class Mode { Off = 0, On = 1 };

// Holds references of every kind the cloner must remap or keep.
class Linker : public engine::Behaviour {
    TY_TYPE(Linker)
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> recorder;
    std::vector<engine::Ref<engine::GameObject>> list;
    Pair pair;
    std::vector<Pair> pairs;
    Mode mode = Mode::Off;
    float speed = 1;
    std::string note;
    int unreflected = 0;  // not in the field list: clones get the default
};

}  // namespace testing_core
