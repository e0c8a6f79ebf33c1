/*
 * Records bridge calls and messages in memory and, once Open has succeeded, also as JSON lines in
 * a file. Add feeds both, and each has its own limit, so one can stop growing while the other
 * continues.
 */
#include "engine/platform/DesktopHostJournal.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"

namespace engine {

namespace {

nlohmann::ordered_json ToJson(const BridgeValue& v) {
    // A value that is neither a string nor an integer is read as a bool.
    if (v.IsString()) return v.AsString();
    if (v.IsInt()) return v.AsInt();
    return v.AsBool();
}

}  // namespace

bool DesktopHostJournal::Open(const std::string& path, std::string* error) {
    file_.close();
    // Closing a stream that had no file open sets its fail bit, so the state is reset before
    // opening.
    file_.clear();
    file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file_) {
        if (error) *error = path + ": cannot write the call journal";
        return false;
    }
    path_ = path;
    fileBytes_ = 0;
    fileFull_ = false;
    return true;
}

void DesktopHostJournal::Add(JournalEntry entry) {
    if (file_.is_open() && !fileFull_) {
        // The line must be made before the entry is moved into memory below.
        std::string line = ToLine(entry) + "\n";
        if (fileBytes_ + line.size() > kMaxFileBytes) {
            // Stays set until the next Open, so shorter entries cannot slip in after a gap and the
            // warning appears once.
            fileFull_ = true;
            Log::Warning("DesktopHost: the call journal " + path_ +
                         " reached its size limit; later calls are not written");
        } else {
            file_ << line;
            // Flushed per entry, so the lines already written are not lost in the stream's buffer
            // if the program dies.
            file_.flush();
            fileBytes_ += line.size();
        }
    }
    if (entries_.size() < kMaxEntries) entries_.push_back(std::move(entry));
}

void DesktopHostJournal::Clear() {
    // Makes room in memory only; the file and its byte count are untouched.
    entries_.clear();
}

std::string DesktopHostJournal::ToLine(const JournalEntry& e) {
    nlohmann::ordered_json j;
    j["time"] = e.time;
    j["kind"] = e.kind;
    j[e.kind == "message" ? "object" : "class"] = e.target;
    j["method"] = e.method;
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    for (const BridgeValue& a : e.args) args.push_back(ToJson(a));
    j["args"] = std::move(args);
    // Messages have no result. For calls an error wins over a value, and a call with neither gets
    // null.
    if (e.kind != "message") {
        if (!e.error.empty())
            j["result"] = {{"error", e.error}};
        else
            j["result"] = e.result ? ToJson(*e.result) : nlohmann::ordered_json(nullptr);
    }
    return DumpCompact(j);
}

std::vector<std::string> DesktopHostJournal::Lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const JournalEntry& e : entries_) out.push_back(ToLine(e));
    return out;
}

std::vector<std::string> DesktopHostJournal::Summary() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const JournalEntry& e : entries_) out.push_back(e.kind + " " + e.target + "." + e.method);
    return out;
}

}  // namespace engine
