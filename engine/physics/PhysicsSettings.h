#pragma once
// Project-wide physics settings: the named layers, which layers collide with which, gravity and
// solver iterations. They ship as content/physics.json (see that file for the format); the engine
// itself knows no layer names beyond "Default" at index 0.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class PhysicsSettings {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr const char* kFileName = "physics.json";

    // Engine defaults: layer 0 is "Default", every layer collides with every layer.
    PhysicsSettings();

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed or out-of-range index.
    const std::string& LayerToName(int layer) const;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Bit b set when layer `layer` collides with layer b.
    uint32_t CollisionMask(int layer) const;

    std::array<std::string, kMaxLayers> layerNames;
    std::array<uint32_t, kMaxLayers> collisionMasks;
    Vector2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;

    // Parses the settings text. On failure returns nullopt and sets *error to every problem, one
    // per line, each naming `sourceName` and the JSON location.
    static std::optional<PhysicsSettings> Parse(std::string_view text, const std::string& sourceName,
                                                std::string* error = nullptr);
    static std::optional<PhysicsSettings> LoadFile(const std::string& path, std::string* error = nullptr);

    // The settings in use: the content folder's physics.json, read on first use. A missing or
    // broken file is logged as an error and the engine defaults are used instead. Their layer
    // names also fill the engine's layer table (engine/core/Layers.h), which content loaders read:
    // call this once at start-up, before loading templates that name layers.
    static const PhysicsSettings& Current();
    static void SetCurrent(const PhysicsSettings& settings);
    // Forget the settings in use; the next Current() reads the file again.
    static void ResetCurrent();
};

}  // namespace engine
