/*
 * Reads, checks and holds the layer names, the collision matrix, gravity and solver iterations.
 * Text goes through Parse, which fills a fresh object and hands it out only if the reader recorded
 * no error, so a half-read file never comes into use. Current() keeps one shared instance, loads
 * it on first need and copies its names to the engine's layer table. The matrix is one 32-bit row
 * per layer, and SetLayersCollide keeps it symmetric.
 */
#include "engine/physics/PhysicsSettings.h"

#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"

namespace engine {

namespace {

constexpr const char* kEveryLayer = "*";

// A local static is built on first call, so the slot also works when it is reached during the
// start-up of other translation units.
std::unique_ptr<PhysicsSettings>& CurrentSlot() {
    static std::unique_ptr<PhysicsSettings> current;
    return current;
}

// The engine's layer name table (which loaders read) follows the settings in use.
void Publish(const PhysicsSettings& s) {
    for (int l = 0; l < PhysicsSettings::kMaxLayers; ++l) Layers::SetName(l, s.LayerToName(l));
}

// Loaders may name layers before physics was used: the table asks for the settings then.
const bool kNamesLoaderRegistered = [] {
    // Runs during static initialisation and only stores the callback; the file is read when the
    // callback is called. Current() then publishes the names as a side effect, which is why its
    // result is dropped.
    Layers::SetNamesLoader([] { PhysicsSettings::Current(); });
    return true;
}();

// Reads the "layers" list: [{"index": 0, "name": "Default"}, ...].
void ReadLayers(JsonReader& root, PhysicsSettings& out) {
    JsonReader list = root.Array("layers");
    if (!list.Exists()) return;
    // A given list replaces the defaults entirely, so layer 0 loses the name "Default" unless the
    // list names it again. Without a list the early return keeps it.
    out.layerNames.fill("");
    for (size_t i = 0; i < list.Size(); ++i) {
        JsonReader entry = list.Element(i);
        if (!entry.ExpectObject()) continue;
        entry.RequireMembers({"index", "name"});
        entry.AllowOnlyMembers({"index", "name", "why"});
        int index = -1;
        std::string name;
        if (!entry.ReadInt("index", index, 0, PhysicsSettings::kMaxLayers - 1)) continue;
        if (!entry.ReadString("name", name)) continue;
        // An empty name marks a free slot and "*" means every layer in "noCollision", so neither
        // could be told apart from a real layer.
        if (name.empty() || name == kEveryLayer) {
            entry.MemberError("name", "a layer needs a name other than \"\" and \"*\"");
            continue;
        }
        if (!out.layerNames[static_cast<size_t>(index)].empty()) {
            entry.MemberError("index", "layer " + std::to_string(index) + " is already named '" +
                                           out.layerNames[static_cast<size_t>(index)] + "'");
            continue;
        }
        // NameToLayer returns the first match, so a second layer with the same name could not be
        // reached by name.
        if (out.NameToLayer(name) >= 0) {
            entry.MemberError("name", "the name '" + name + "' is used twice");
            continue;
        }
        out.layerNames[static_cast<size_t>(index)] = name;
    }
}

// The layers a name in a "noCollision" entry stands for, or an empty list (reported) when unknown.
std::vector<int> LayersOf(JsonReader& entry, const char* key, const PhysicsSettings& s) {
    std::string name;
    if (!entry.ReadString(key, name)) return {};
    std::vector<int> layers;
    if (name == kEveryLayer) {
        for (int l = 0; l < PhysicsSettings::kMaxLayers; ++l) layers.push_back(l);
        return layers;
    }
    int layer = s.NameToLayer(name);
    if (layer < 0)
        entry.MemberError(key, "unknown layer '" + name + "'");
    else
        layers.push_back(layer);
    return layers;
}

// Reads "noCollision": [{"a": "FX", "b": "*", "why": "..."}, ...]; every other pair collides.
void ReadMatrix(JsonReader& root, PhysicsSettings& out) {
    JsonReader list = root.Array("noCollision");
    for (size_t i = 0; i < list.Size(); ++i) {
        JsonReader entry = list.Element(i);
        if (!entry.ExpectObject()) continue;
        entry.RequireMembers({"a", "b"});
        entry.AllowOnlyMembers({"a", "b", "why"});
        std::string why;
        entry.ReadString("why", why);
        // Each side may expand to all 32 layers. With "a": "FX" and "b": "*", the FX row is
        // cleared and the FX bit is cleared in every other row, so FX does not collide with itself
        // either.
        for (int a : LayersOf(entry, "a", out))
            for (int b : LayersOf(entry, "b", out)) out.SetLayersCollide(a, b, false);
    }
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    layerNames.fill("");
    layerNames[0] = "Default";
    collisionMasks.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed slots hold "", so without this test an empty name would match the first free layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i)
        if (layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= kMaxLayers) return none;
    return layerNames[static_cast<size_t>(layer)];
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    // Row a, bit b. With row 2 equal to 0xFFFFFFF7, bit 3 is clear, so layers 2 and 3 do not
    // collide.
    return (collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
    // Both rows change together, so the answer is the same whichever layer is asked first. Turning
    // off 3 and 5 clears bit 5 (0x20) in row 3 and bit 3 (0x08) in row 5. For a == b both
    // references name the same row, and the second write repeats the first.
    uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& rowA = collisionMasks[static_cast<size_t>(a)];
    auto& rowB = collisionMasks[static_cast<size_t>(b)];
    rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
    rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return 0;
    return collisionMasks[static_cast<size_t>(layer)];
}

std::optional<PhysicsSettings> PhysicsSettings::Parse(std::string_view text, const std::string& sourceName,
                                                      std::string* error) {
    // Text that is not valid JSON ends here with the parser's error. Later problems are gathered
    // in the reader instead, so that one run reports them together.
    std::optional<nlohmann::json> doc = ParseJson(text, sourceName, error);
    if (!doc) return std::nullopt;
    JsonReader root(*doc, sourceName);
    PhysicsSettings out;
    if (root.ExpectObject()) {
        root.RequireMembers({"layers"});
        root.AllowOnlyMembers(
            {"about", "gravity", "velocityIterations", "positionIterations", "layers", "noCollision"});
        std::vector<float> gravity;
        if (root.ReadFloats("gravity", gravity, -1000.0f, 1000.0f)) {
            if (gravity.size() == 2)
                out.gravity = {gravity[0], gravity[1]};
            else
                root.MemberError("gravity", "expected [x, y]");
        }
        root.ReadInt("velocityIterations", out.velocityIterations, 1, 100);
        root.ReadInt("positionIterations", out.positionIterations, 1, 100);
        ReadLayers(root, out);
        // Must come after ReadLayers, because the entries refer to layers by the names just read.
        ReadMatrix(root, out);
    }
    if (!root.Ok()) {
        if (error) *error = root.ErrorText();
        return std::nullopt;
    }
    return out;
}

std::optional<PhysicsSettings> PhysicsSettings::LoadFile(const std::string& path, std::string* error) {
    std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

const PhysicsSettings& PhysicsSettings::Current() {
    auto& slot = CurrentSlot();
    if (!slot) {
        std::string error;
        std::optional<PhysicsSettings> loaded = LoadFile(ContentPath(kFileName), &error);
        if (!loaded) {
            Log::Error("physics settings not loaded, using engine defaults: " + error);
            loaded.emplace();
        }
        // The slot is filled before the names are published, so a call back into Current() from
        // there would find the settings instead of loading again. The returned reference holds
        // until SetCurrent or ResetCurrent replaces the object.
        slot = std::make_unique<PhysicsSettings>(*loaded);
        Publish(*slot);
    }
    return *slot;
}

void PhysicsSettings::SetCurrent(const PhysicsSettings& settings) {
    // Stores a copy and destroys the previous object, so references taken earlier from Current()
    // must not be used afterwards.
    CurrentSlot() = std::make_unique<PhysicsSettings>(settings);
}

void PhysicsSettings::ResetCurrent() {
    CurrentSlot().reset();
}

}  // namespace engine
