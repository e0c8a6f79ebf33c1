#pragma once
// The desktop host's journal: every call the game makes to the Android side, and every message the
// host sends back, in order, with the real time it happened at. Kept in memory for tests and, when a
// path is set, appended to a file as JSON lines, one per entry:
//
//   {"time":1.5,"kind":"static","class":"com.example.Sdk","method":"showVideo","args":[],"result":null}
//   {"time":1.5,"kind":"object","class":"com.example.Player.currentActivity","method":"getGGtype","args":[],"result":2}
//   {"time":1.5,"kind":"field","class":"com.example.Player","method":"currentActivity","args":[],"result":"object#1"}
//   {"time":2.0,"kind":"message","object":"ADManager","method":"onVideoComplete","args":[""]}
//
// A failed call has "result":{"error":"..."}.
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace engine {

struct JournalEntry {
    double time = 0;
    std::string kind;    // "static", "object", "field" or "message"
    std::string target;  // class (calls), object description (object calls) or scene object (messages)
    std::string method;
    BridgeArgs args;
    std::optional<BridgeValue> result;  // the value returned, if any
    std::string error;                  // what failed, if it did
};

class DesktopHostJournal {
public:
    static constexpr size_t kMaxEntries = 100000;       // in memory; later entries go to the file only
    static constexpr size_t kMaxFileBytes = 64u << 20;  // the file stops growing past this

    // Starts a new file at `path` (replacing an old one). False with *error when it cannot be written.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Add(JournalEntry entry);
    void Clear();

    const std::vector<JournalEntry>& entries() const { return entries_; }
    // The entries as their JSON lines.
    std::vector<std::string> Lines() const;
    // "kind target.method" of each entry, a compact form for order checks.
    std::vector<std::string> Summary() const;
    static std::string ToLine(const JournalEntry& entry);

private:
    std::vector<JournalEntry> entries_;
    std::ofstream file_;
    std::string path_;
    size_t fileBytes_ = 0;
    bool fileFull_ = false;
};

}  // namespace engine
