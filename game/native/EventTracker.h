#pragma once
// The analytics event log the whole game writes to: an event name and an ordered property map.
// There is no analytics back end in this build. A development build logs each event with its
// properties; a release build logs a warning per event. Either way the event is appended as one
// JSON line to events.jsonl beside the settings store (when a store is open), which is the record
// the desktop host and tests read. Once that file reaches kMaxJournalBytes it becomes
// events.1.jsonl (replacing the one before) and a new file starts: the journal never grows
// without bound on a device.
//
//   native::EventTracker::Instance().LogEvent("item_generate", {{"item_id", 12}, {"item_category", 3}});
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace native {

using EventValue = std::variant<int32_t, int64_t, double, bool, std::string>;
// In the order the caller gives; the log line and the JSON line keep it.
using EventProperties = std::vector<std::pair<std::string, EventValue>>;

class EventTracker {
public:
    // Created on first use, lives for the run.
    static EventTracker& Instance();

    // An event without properties (logged as "empty").
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const EventProperties& properties);

    // "{ item_id: 12, item_category: 3 }"; "{ }" for an empty map.
    static std::string FormatProperties(const EventProperties& properties);
    // The file events are appended to ("" when no settings store is open).
    static std::string JournalPath();
    // The one older journal kept after a rotation ("" when no settings store is open).
    static std::string OlderJournalPath();
    static constexpr uintmax_t kMaxJournalBytes = uintmax_t{1} << 20;

private:
    EventTracker() = default;
    void Log(const std::string& eventName, const EventProperties* properties);
    void Append(const std::string& eventName, const EventProperties* properties);
    static void RotateIfFull(const std::string& path);

    std::string failedPath_;  // the journal that could not be opened, reported once
};

}  // namespace native
