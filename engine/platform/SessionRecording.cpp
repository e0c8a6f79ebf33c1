/*
 * Writes a recorded session as text and reads it back. ToText puts out a magic line, a one-line
 * JSON header, one line per event and an "end" line with the frame count; Parse walks the same
 * layout, with ReadHeader for the header and Words, Number and ParseEvent for the events. PushText
 * and ParseEvent are two sides of one format, as are Header and ReadHeader, so a change to one
 * needs the matching change in the other. Reading stops at the first error, which names the source
 * and the line.
 */
#include "engine/platform/SessionRecording.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/platform/Scenario.h"

namespace engine {

namespace {

// The first line of a file is this text and the version, compared whole, so a changed kVersion
// makes Parse refuse files written before.
constexpr std::string_view kMagic = "tumbleyard-session";
// Applies to the lines after the header; the header itself may be longer.
constexpr size_t kMaxLine = 4096;

constexpr std::pair<const char*, PointerPhase> kPhases[] = {{"down", PointerPhase::Down},
                                                            {"move", PointerPhase::Move},
                                                            {"up", PointerPhase::Up},
                                                            {"cancel", PointerPhase::Cancel}};

const char* PhaseName(PointerPhase p) {
    for (auto& [n, phase] : kPhases)
        if (phase == p) return n;
    return "move";
}

// The shortest text that reads back to the same double.
std::string Exact(double v) {
    // The shortest form of a double takes at most 24 characters, so 40 leaves room and the "0"
    // below is not expected to be used.
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
std::string Exact(float v) {
    return FormatFloat(v);
}

void Line(std::string& out, uint64_t frame, const std::string& rest) {
    out += std::to_string(frame);
    out += ' ';
    out += rest;
    out += '\n';
}

// Word order and count must match ParseEvent. Pressing Control in frame 12 gives "key Control 1",
// which Line turns into "12 key Control 1"; a release ends in 0.
std::string PushText(const InputPush& p) {
    switch (p.kind) {
        case InputPush::Kind::Pointer:
            return "pointer " + std::to_string(p.pointer.id) + " " + PhaseName(p.pointer.phase) + " " +
                   Exact(p.pointer.position.x) + " " + Exact(p.pointer.position.y);
        case InputPush::Kind::Key:
            return "key " + std::string(KeyName(p.key)) + (p.down ? " 1" : " 0");
        case InputPush::Kind::Button:
            return "button " + std::to_string(p.button) + (p.down ? " 1" : " 0");
        case InputPush::Kind::Scroll:
            return "wheel " + Exact(p.scroll.x) + " " + Exact(p.scroll.y);
    }
    return {};
}

nlohmann::ordered_json Header(const SessionRecording& r) {
    nlohmann::ordered_json h;
    h["seed"] = r.seed;
    h["scene"] = r.scene;
    h["size"] = {r.width, r.height};
    h["dpi"] = r.dpi;
    h["frameSeconds"] = r.frameSeconds;
    h["wallClock"] = r.wallClock;
    h["utcOffsetMinutes"] = r.utcOffsetMinutes;
    h["host"] = r.hostArgs;
    // Made an object at once, so a session without settings writes {} rather than null.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // k is a plain reference to the binding, since a structured binding cannot be captured by name
    // before C++20. Each value goes in with its own type, which ReadHeader then tells apart.
    for (const auto& [key, value] : r.settings)
        std::visit([&, &k = key](const auto& v) { settings[k] = v; }, value);
    h["settings"] = settings;
    return h;
}

// Splits a line into words at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // With <= a line that is empty or ends in a space yields a last empty word. Words are thus
    // counted strictly: "5 key  1" with two spaces has four words, the third of them empty, and
    // fails as an unknown key. The words are views, so the text behind line must outlive them.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

template <class T>
bool Number(std::string_view word, T& out) {
    // from_chars takes no leading space or '+', and the end check refuses leftovers: "12" is read,
    // "12x" is not, though out then already holds 12, so callers must not use it after a false. A
    // number too large for T fails through ec; the words inf and nan do parse and are caught by
    // isfinite.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Reads one event line; false with *why.
bool ParseEvent(const std::vector<std::string_view>& w, SessionEvent& e, std::string& why) {
    // n counts all words, the frame number and the record name included, which is why the message
    // subtracts 2: a pointer line needs 6 words, so it expects 4 values. w[1] must exist; Parse
    // checks that before calling.
    auto need = [&](size_t n) {
        if (w.size() == n) return true;
        why = "expected " + std::to_string(n - 2) + " values after '" + std::string(w[1]) + "'";
        return false;
    };
    const std::string_view kind = w[1];
    // The four input records fill e.push and leave e.kind as a new SessionEvent has it; the other
    // three set e.kind.
    InputPush& p = e.push;
    if (kind == "pointer") {
        if (!need(6)) return false;
        p.kind = InputPush::Kind::Pointer;
        bool phase = false;
        for (auto& [n, ph] : kPhases)
            if (w[3] == n) p.pointer.phase = ph, phase = true;
        // The comma operator stores the message in why and then returns false; the other checks
        // here use the same form.
        if (!Number(w[2], p.pointer.id) || p.pointer.id < 0 || p.pointer.id > SessionRecording::kMaxPointerId)
            return why = "a pointer id from 0 to " + std::to_string(SessionRecording::kMaxPointerId), false;
        if (!phase) return why = "a pointer phase is down, move, up or cancel", false;
        if (!Number(w[4], p.pointer.position.x) || !Number(w[5], p.pointer.position.y))
            return why = "a pointer position is two finite numbers", false;
    } else if (kind == "key") {
        if (!need(4)) return false;
        p.kind = InputPush::Kind::Key;
        auto key = KeyFromName(w[2]);
        if (!key) return why = "unknown key '" + std::string(w[2]).substr(0, 20) + "'", false;
        p.key = *key;
        if (w[3] != "0" && w[3] != "1") return why = "a key is pressed (1) or released (0)", false;
        p.down = w[3] == "1";
    } else if (kind == "button") {
        if (!need(4)) return false;
        p.kind = InputPush::Kind::Button;
        if (!Number(w[2], p.button) || p.button < 0 || p.button > 2)
            return why = "a button is 0, 1 or 2", false;
        if (w[3] != "0" && w[3] != "1") return why = "a button is pressed (1) or released (0)", false;
        p.down = w[3] == "1";
    } else if (kind == "wheel") {
        if (!need(4)) return false;
        p.kind = InputPush::Kind::Scroll;
        if (!Number(w[2], p.scroll.x) || !Number(w[3], p.scroll.y))
            return why = "a wheel step is two finite numbers", false;
    } else if (kind == "frame") {
        if (!need(3)) return false;
        e.kind = SessionEvent::Kind::FrameSeconds;
        // The same limits as for the header's frameSeconds: 1 passes, 0 and 1.5 do not.
        if (!Number(w[2], e.seconds) || e.seconds <= 0 || e.seconds > 1)
            return why = "a frame lasts more than 0 and at most 1 s", false;
    } else if (kind == "screen") {
        if (!need(5)) return false;
        e.kind = SessionEvent::Kind::Screen;
        if (!Number(w[2], e.width) || !Number(w[3], e.height) || e.width < 1 || e.height < 1 ||
            e.width > 16384 || e.height > 16384)
            return why = "a screen is 1 to 16384 pixels each way", false;
        if (!Number(w[4], e.dpi) || e.dpi <= 0) return why = "a screen's density is a positive number", false;
    } else if (kind == "hash") {
        if (!need(4)) return false;
        e.kind = SessionEvent::Kind::Hash;
        if (!Number(w[2], e.second)) return why = "a hash names its second", false;
        // The "0" that the recorder writes when it has no hash function passes; "0A" does not.
        if (w[3].empty() || w[3].size() > 64 ||
            w[3].find_first_not_of("0123456789abcdef") != std::string_view::npos)
            return why = "a hash is up to 64 lower-case hexadecimal digits", false;
        e.hash = std::string(w[3]);
    } else {
        return why = "unknown record '" + std::string(kind).substr(0, 20) + "'", false;
    }
    return true;
}

bool ReadHeader(const nlohmann::ordered_json& h, const std::string& where, SessionRecording& r,
                std::string& why) {
    // at() throws on a missing member and get() on one of the wrong type; both arrive at the catch
    // below and become the message. r may be partly filled by then, and Parse drops it.
    try {
        r.seed = h.at("seed").get<uint64_t>();
        r.scene = h.at("scene").get<std::string>();
        const auto& size = h.at("size");
        if (!size.is_array() || size.size() != 2) return why = where + ": size is [width, height]", false;
        r.width = size[0].get<int>();
        r.height = size[1].get<int>();
        r.dpi = h.at("dpi").get<float>();
        r.frameSeconds = h.at("frameSeconds").get<double>();
        r.wallClock = h.at("wallClock").get<double>();
        r.utcOffsetMinutes = h.at("utcOffsetMinutes").get<int>();
        r.hostArgs = h.at("host").get<std::vector<std::string>>();
        for (auto it = h.at("settings").begin(); it != h.at("settings").end(); ++it) {
            const auto& v = it.value();
            // Integers are asked for first because is_number() is true for them as well; otherwise
            // a setting of 7 would come back as a double.
            if (v.is_number_integer())
                r.settings.emplace_back(it.key(), SessionSetting(v.get<int64_t>()));
            else if (v.is_number())
                r.settings.emplace_back(it.key(), SessionSetting(v.get<double>()));
            else if (v.is_string())
                r.settings.emplace_back(it.key(), SessionSetting(v.get<std::string>()));
            else
                return why = where + ": setting '" + JsonExcerpt(it.key()) + "' is a number or a text", false;
        }
    } catch (const nlohmann::json::exception& e) {
        return why = where + ": " + e.what(), false;
    }
    if (r.width < 1 || r.height < 1 || r.width > 16384 || r.height > 16384)
        return why = where + ": size is 1 to 16384 pixels each way", false;
    // The negated comparisons refuse a NaN too, since it compares false with every number.
    if (!(r.dpi > 0) || !(r.frameSeconds > 0 && r.frameSeconds <= 1) || !std::isfinite(r.wallClock))
        return why = where + ": dpi, frameSeconds (at most 1 s) and wallClock are positive numbers", false;
    return true;
}

}  // namespace

std::string SessionRecording::ToText() const {
    std::string out = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    // Must stay on one line, as Parse takes the second line alone as the header.
    out += DumpCompact(Header(*this));
    out += '\n';
    for (const SessionEvent& e : events) {
        switch (e.kind) {
            case SessionEvent::Kind::Push:
                Line(out, e.frame, PushText(e.push));
                break;
            case SessionEvent::Kind::FrameSeconds:
                Line(out, e.frame, "frame " + Exact(e.seconds));
                break;
            case SessionEvent::Kind::Screen:
                Line(out, e.frame,
                     "screen " + std::to_string(e.width) + " " + std::to_string(e.height) + " " +
                         Exact(e.dpi));
                break;
            case SessionEvent::Kind::Hash:
                Line(out, e.frame, "hash " + std::to_string(e.second) + " " + e.hash);
                break;
        }
    }
    out += "end " + std::to_string(frames) + "\n";
    return out;
}

bool SessionRecording::Save(const std::string& path, std::string* error) const {
    return WriteFileAtomic(path, ToText(), error);
}

std::optional<SessionRecording> SessionRecording::Parse(std::string_view text, const std::string& source,
                                                        std::string* error) {
    auto fail = [&](size_t line, const std::string& why) -> std::optional<SessionRecording> {
        if (error) *error = source + ":" + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::vector<std::string_view> lines;
    // A final line break adds no empty line: "a\nb\n" gives two lines. A carriage return is not
    // removed, so a file with Windows line ends fails at the magic line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::string magic = std::string(kMagic) + " " + std::to_string(kVersion);
    if (lines.empty() || lines[0] != magic)
        return fail(1, "not a recorded session (expected '" + magic + "')");
    if (lines.size() < 2) return fail(2, "no header");
    SessionRecording r;
    std::string why;
    auto header = ParseOrderedJson(lines[1], source + ":2", &why);
    if (!header) return fail(2, why);
    if (!ReadHeader(*header, "header", r, why)) return fail(2, why);
    bool ended = false;
    uint64_t last = 0;
    for (size_t i = 2; i < lines.size(); ++i) {
        const size_t n = i + 1;
        std::string_view line = lines[i];
        if (ended) {
            if (line.empty()) continue;
            return fail(n, "nothing may follow 'end'");
        }
        if (line.size() > kMaxLine)
            return fail(n, "a line of more than " + std::to_string(kMaxLine) + " characters");
        std::vector<std::string_view> w = Words(line);
        // Tested before a record is read, since "end 180" would otherwise fail for want of a frame
        // number. Frames count from 0, so with 180 frames the last is 179; a record of frame 180
        // is still taken, one of 181 is not. Looking at the last event is enough because frame
        // numbers do not decrease.
        if (w.size() == 2 && w[0] == "end") {
            if (!Number(w[1], r.frames) || r.frames > kMaxFrames)
                return fail(n, "'end' names the frame count");
            // Pushes made after the last frame ran (the window closing) are kept but never played.
            if (!r.events.empty() && r.events.back().frame > r.frames)
                return fail(n,
                            "a record of frame " + std::to_string(r.events.back().frame) + " past the end");
            ended = true;
            continue;
        }
        SessionEvent e;
        if (w.size() < 2 || !Number(w[0], e.frame))
            return fail(n, "expected 'FRAME RECORD ...' or 'end FRAMES'");
        // Equal numbers pass, as one frame can hold several records.
        if (e.frame < last)
            return fail(n, "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(last));
        if (e.frame > kMaxFrames) return fail(n, "a frame past the longest session");
        if (!ParseEvent(w, e, why)) return fail(n, why);
        last = e.frame;
        r.events.push_back(e);
    }
    if (!ended) return fail(lines.size(), "the session has no 'end' line (cut short?)");
    return r;
}

// The path serves as the source name too, so a parse error reads path, line, reason.
std::optional<SessionRecording> SessionRecording::Load(const std::string& path, std::string* error) {
    auto text = ReadTextFile(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

}  // namespace engine
