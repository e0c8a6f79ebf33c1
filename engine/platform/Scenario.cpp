/*
 * Turns the JSON text of a scripted run into a Scenario, or into an error text when something in
 * it is malformed. Load reads the file and hands it to Parse, which reads the top-level settings
 * and passes each element of "steps" to ReadStep; that finds the step's one action and calls
 * ReadPoint or ReadChord for the details. Problems are noted in the JsonReader while reading goes
 * on, and Parse asks for them once at the end. The key name table serves both directions, name to
 * Key and back.
 */
#include "engine/platform/Scenario.h"

#include <utility>

#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

// clang-format off
constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"Escape", Key::Escape}, {"Back", Key::Back},   {"Space", Key::Space}, {"Enter", Key::Enter},
    {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
    {"F1", Key::F1},         {"F2", Key::F2},       {"F12", Key::F12},     {"Period", Key::Period},
    {"Comma", Key::Comma},   {"Control", Key::Control}, {"Shift", Key::Shift},
    {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F}, {"G", Key::G},
    {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L}, {"M", Key::M}, {"N", Key::N},
    {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S}, {"T", Key::T}, {"U", Key::U},
    {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y}, {"Z", Key::Z},
};
// clang-format on

// "Z", or a shortcut: modifiers first, joined by '+' ("Control+Z", "Control+Shift+Z").
bool ReadChord(const std::string& text, ScenarioStep& s) {
    // Splits at each '+' and looks every piece up. "Control+Shift+Z" gives the pieces at 0 to 6, 8
    // to 12 and 14, so keys becomes Control, Shift, Z. An empty piece, as in "Control+" or "",
    // matches no name and fails the whole chord.
    std::vector<Key> keys;
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        auto k = KeyFromName(
            std::string_view(text).substr(start, plus == std::string::npos ? plus : plus - start));
        if (!k) return false;
        keys.push_back(*k);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    // Checks each key but the last, so "Z+Control" is refused while a lone "Shift" passes as the
    // main key. s is touched only after this, so a refused chord leaves it as it was.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i] != Key::Control && keys[i] != Key::Shift) return false;
    s.key = keys.back();
    keys.pop_back();
    s.modifiers = std::move(keys);
    return true;
}

// A point member: [x, y] in screen pixels, or {"world": [x, y]}.
bool ReadPoint(JsonReader& r, const char* key, ScenarioPoint& out) {
    // False without an error means the member is absent; false with one means it is there but
    // malformed. This test must come first, because at() throws on a missing key.
    if (!r.Has(key)) return false;
    const json& n = r.Node().at(key);
    std::vector<float> xy;
    if (n.is_object()) {
        JsonReader o = r.Object(key);
        o.AllowOnlyMembers({"world"});
        if (!o.ReadFloats("world", xy) || xy.size() != 2) {
            o.Error("expected {\"world\": [x, y]}");
            return false;
        }
        out = {{xy[0], xy[1]}, true};
        return true;
    }
    if (!r.ReadFloats(key, xy) || xy.size() != 2) {
        r.MemberError(key, "expected [x, y] or {\"world\": [x, y]}");
        return false;
    }
    out = {{xy[0], xy[1]}, false};
    return true;
}

// The action members a step may have (exactly one).
constexpr const char* kActions[] = {"wait", "frames", "down", "move",       "up",
                                    "tap",  "drag",   "key",  "screenshot", "call"};

void ReadStep(JsonReader& r, const std::string& where, std::vector<ScenarioStep>& out) {
    if (!r.ExpectObject()) return;
    r.AllowOnlyMembers({"time", "id", "wait", "frames", "down", "move", "up", "tap", "drag", "key",
                        "screenshot", "size", "call", "arg"});
    std::vector<const char*> actions;
    for (const char* a : kActions)
        if (r.Has(a)) actions.push_back(a);
    if (actions.size() != 1) {
        r.Error(actions.empty()
                    ? "a step needs one of wait, frames, down, move, up, tap, drag, key, screenshot, call"
                    : "a step has one action, found " + std::to_string(actions.size()));
        return;
    }
    const std::string action = actions[0];
    ScenarioStep s;
    s.where = where;
    float t = -1;
    if (r.ReadFloat("time", t, 0, 1e7f)) s.time = t;
    r.ReadInt("id", s.pointerId, 0, 64);
    using K = ScenarioStep::Kind;
    if (action == "wait") {
        float secs = 0;
        r.ReadFloat("wait", secs, 0, 1e6f);
        s.kind = K::Wait;
        s.seconds = secs;
    } else if (action == "frames") {
        s.kind = K::Frames;
        r.ReadInt("frames", s.frames, 0, 10000000);
    } else if (action == "down" || action == "move" || action == "tap") {
        s.kind = action == "down" ? K::Down : action == "move" ? K::Move : K::Tap;
        s.hasPoint = ReadPoint(r, action.c_str(), s.point);
        // The member is known to be present here, so a false from ReadPoint means an error is
        // already noted and the step can be dropped.
        if (!s.hasPoint) return;
    } else if (action == "up") {
        s.kind = K::Up;
        // A boolean carries no position, so hasPoint stays false and the player releases the
        // pointer where it last pushed it.
        if (!r.Node().at("up").is_boolean()) s.hasPoint = ReadPoint(r, "up", s.point);
    } else if (action == "drag") {
        s.kind = K::Drag;
        JsonReader d = r.Object("drag");
        d.AllowOnlyMembers({"from", "to", "seconds"});
        d.RequireMembers({"from", "to"});
        float secs = 0.25f;
        d.ReadFloat("seconds", secs, 0, 1e5f);
        s.seconds = secs;
        s.hasPoint = ReadPoint(d, "from", s.point) && ReadPoint(d, "to", s.to);
    } else if (action == "key") {
        s.kind = K::Key;
        std::string name;
        if (r.ReadString("key", name) && !ReadChord(name, s))
            r.MemberError("key", "unknown key '" + name + "'");
    } else if (action == "screenshot") {
        s.kind = K::Screenshot;
        r.ReadString("screenshot", s.text);
        if (s.text.empty()) r.MemberError("screenshot", "expected a file name");
        std::vector<int> size;
        if (r.ReadInts("size", size, 1, 16384)) {
            if (size.size() == 2) {
                s.width = size[0];
                s.height = size[1];
            } else {
                r.MemberError("size", "expected [width, height]");
            }
        }
    } else {
        // The last branch takes what is left of kActions, which is "call". A new action name needs
        // a branch of its own above, or it would be read as a call.
        s.kind = K::Call;
        r.ReadString("call", s.text);
        r.ReadString("arg", s.argument);
    }
    out.push_back(std::move(s));
}

}  // namespace

// Exact, case-sensitive match by a walk through the table: "escape" finds nothing. Recorded
// sessions read their key lines through this too, so renaming an entry breaks existing scenario
// files and recordings alike.
std::optional<Key> KeyFromName(std::string_view name) {
    for (auto& [n, k] : kKeyNames)
        if (name == n) return k;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (auto& [n, k] : kKeyNames)
        if (key == k) return n;
    return "Other";
}

std::optional<Scenario> Scenario::Parse(std::string_view text, const std::string& sourceName,
                                        std::string* error) {
    auto doc = ParseJson(text, sourceName, error);
    if (!doc) return std::nullopt;
    Scenario sc;
    sc.source = sourceName;
    JsonReader root(*doc, sourceName);
    if (root.ExpectObject()) {
        root.AllowOnlyMembers({"scene", "frameTime", "size", "seed", "steps"});
        root.RequireMembers({"steps"});
        root.ReadString("scene", sc.scene);
        // Read into a float that is copied over only when the member was read; otherwise the
        // default 1/60 would be rounded through float and lose its double precision.
        float ft = float(sc.frameSeconds);
        if (root.ReadFloat("frameTime", ft, 1e-4f, 1.0f)) sc.frameSeconds = ft;
        std::vector<int> size;
        if (root.ReadInts("size", size, 1, 16384)) {
            if (size.size() == 2) {
                sc.width = size[0];
                sc.height = size[1];
                sc.hasSize = true;
            } else {
                root.MemberError("size", "expected [width, height]");
            }
        }
        int seed = 0;
        // The lower bound of 0 keeps negative numbers out, so the cast to uint32_t does not change
        // the value. hasSeed tells a given 0 from no seed at all.
        if (root.ReadInt("seed", seed, 0)) {
            sc.hasSeed = true;
            sc.seed = uint32_t(seed);
        }
        JsonReader steps = root.Array("steps");
        for (size_t i = 0; i < steps.Size(); ++i) {
            JsonReader step = steps.Element(i);
            ReadStep(step, sourceName + ": " + step.Path(), sc.steps);
        }
    }
    // Asked after all steps are read, so one run can report several bad steps; a scenario with a
    // noted error is thrown away whole.
    if (!root.Ok()) {
        if (error) *error = root.ErrorText();
        return std::nullopt;
    }
    return sc;
}

std::optional<Scenario> Scenario::Load(const std::string& path, std::string* error) {
    auto text = ReadTextFile(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

}  // namespace engine
