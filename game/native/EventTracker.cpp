/*
 * Writes each event twice: as a readable log line and as one JSON line in a journal beside the
 * settings store. LogEvent passes a null property pointer for an event without properties, which
 * both outputs keep distinct from an empty list. Append finds the path, rotates a full journal and
 * only then opens it. Without an open store the path is empty and only the log line remains.
 */
#include "game/native/EventTracker.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/data/Json.h"
#include "engine/storage/SettingsStore.h"

namespace native {

namespace {

std::string ValueText(const EventValue& value) {
    struct Visitor {
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        // Uses the journal's own number format, so 0.5 reads as 0.5 in both places, where
        // std::to_string would give 0.500000.
        std::string operator()(double v) const { return engine::DumpCompact(nlohmann::json(v)); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ValueJson(const EventValue& value) {
    // Keeps the value's type: the number 12 is written as 12 and the string as "12".
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

EventTracker& EventTracker::Instance() {
    static EventTracker* instance = new EventTracker();  // never destroyed: events may come at exit
    return *instance;
}

void EventTracker::LogEvent(const std::string& eventName) {
    Log(eventName, nullptr);
    Append(eventName, nullptr);
}

void EventTracker::LogEvent(const std::string& eventName, const EventProperties& properties) {
    Log(eventName, &properties);
    Append(eventName, &properties);
}

std::string EventTracker::FormatProperties(const EventProperties& properties) {
    if (properties.empty()) return "{ }";
    std::string text = "{ ";
    for (size_t i = 0; i < properties.size(); ++i) {
        if (i > 0) text += ", ";
        text += properties[i].first + ": " + ValueText(properties[i].second);
    }
    return text + " }";
}

std::string EventTracker::OlderJournalPath() {
    std::string path = JournalPath();
    return path.empty() ? path : (std::filesystem::path(path).parent_path() / "events.1.jsonl").string();
}

void EventTracker::RotateIfFull(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A journal that does not exist yet sets ec and returns here. The size is checked before the
    // write, so a file of 1,048,575 bytes still takes one more line and passes the cap by that
    // much; at 1,048,576 it rotates.
    if (ec || size < kMaxJournalBytes) return;
    // The older file is replaced: at most twice the cap lies on the device.
    const std::filesystem::path older = std::filesystem::path(path).parent_path() / "events.1.jsonl";
    std::filesystem::rename(path, older, ec);
    // When the rename fails, the full journal is deleted and its events are lost.
    if (ec) std::filesystem::remove(path, ec);  // never grow past the cap, whatever happens
}

std::string EventTracker::JournalPath() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store || !store->IsOpen()) return {};
    return (std::filesystem::path(store->FilePath()).parent_path() / "events.jsonl").string();
}

void EventTracker::Log(const std::string& eventName, const EventProperties* properties) {
    if (!engine::Log::IsDevelopmentBuild()) {
        // Only the name is logged here; the properties reach the journal alone.
        engine::Log::Warning("[EventTracker] No SDK implementation for current platform. Event: " +
                             eventName);
        return;
    }
    std::string params = properties ? FormatProperties(*properties) : "empty";
    engine::Log::Info("<color=#00FF00>[EventTracker Debug]</color> Event: " + eventName +
                      ", Params: " + params);
}

void EventTracker::Append(const std::string& eventName, const EventProperties* properties) {
    std::string path = JournalPath();
    if (path.empty()) return;
    nlohmann::ordered_json line;
    line["time"] = engine::WallClock::NowUnixSeconds();
    line["event"] = eventName;
    if (properties) {
        line["params"] = nlohmann::ordered_json::object();
        // A key given twice keeps its last value here, while the log line shows both.
        for (const auto& [key, value] : *properties) line["params"][key] = ValueJson(value);
    } else {
        line["params"] = nullptr;
    }
    // Must come before the open, so that the append starts a new file after a rotation.
    RotateIfFull(path);
    std::ofstream out(path, std::ios::app);
    if (out) out << engine::DumpCompact(line) << '\n';
    if (out) return;
    if (failedPath_ == path) return;  // one report per file, not one per event
    // Only the latest failing path is remembered: a different path is reported anew, and a later
    // success does not reset it.
    failedPath_ = path;
    engine::Log::Error("[EventTracker] cannot append to " + path);
}

}  // namespace native
