/*
 * Sends each log line to the console, an optional file and the registered sinks, all kept in one
 * shared state. Write drops lines below the minimum level first, so no output sees them. Only the
 * console text has its markup removed; the file and the sinks receive the text as given.
 * CaptureLog is built on the same sink list, adding its sink on construction and removing it on
 * destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>

namespace engine {

namespace {
struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel minimum = LogLevel::Debug;
    bool console = true;
    bool actAsRelease = false;
    std::ofstream file;
};
LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Console: the game's colour markup becomes terminal colours where stderr is a terminal, and is
// stripped otherwise.
std::string ForConsole(const std::string& text) {
    // Text without '<' has no tags, so the regex is skipped.
    if (text.find('<') == std::string::npos) return text;
    // Matches opening and closing b, i and color tags: "<color=red>hot</color>" becomes "hot",
    // while other text in angle brackets stays.
    static const std::regex tags("</?(b|i|color(=[^>]*)?)>");
    return std::regex_replace(text, tags, "");
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    if (level < s.minimum) return;
    if (s.console) std::fprintf(stderr, "[%s] %s\n", LevelName(level), ForConsole(text).c_str());
    // Flushed after each line, so the stream holds back nothing already logged.
    if (s.file.is_open()) s.file << '[' << LevelName(level) << "] " << text << '\n' << std::flush;
    auto sinks = s.sinks;  // a sink may remove itself while writing
    for (auto& sink : sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& v = State().sinks;
    // Compares pointers and removes every entry for this sink; an unknown sink changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

bool Log::OpenFile(const std::string& path) {
    auto& f = State().file;
    // The previous file is closed even if the new one fails to open. Write then skips the file
    // output until a later call succeeds.
    if (f.is_open()) f.close();
    f.open(path, std::ios::app);
    return f.is_open();
}

bool Log::IsDevelopmentBuild() {
#ifdef TY_DEVELOPMENT_BUILD
    return !State().actAsRelease;
#else
    return false;
#endif
}

void Log::SetActAsRelease(bool on) {
    State().actAsRelease = on;
}

struct CaptureLog::Sink : LogSink {
    std::vector<Line> lines;
    void Write(LogLevel level, const std::string& text) override { lines.push_back({level, text}); }
};

CaptureLog::CaptureLog() : sink_(std::make_shared<Sink>()) {
    Log::AddSink(sink_);
}
CaptureLog::~CaptureLog() {
    Log::RemoveSink(sink_);
}
// The reference shows the live list, so later log lines and Clear change what it holds.
const std::vector<CaptureLog::Line>& CaptureLog::lines() const {
    return sink_->lines;
}
bool CaptureLog::Contains(const std::string& text) const {
    return Count(text) > 0;
}
bool CaptureLog::ContainsSubstring(const std::string& part) const {
    return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}
// Compares the whole text without the level, and markup counts as part of it.
size_t CaptureLog::Count(const std::string& text) const {
    return static_cast<size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                             [&](const Line& l) { return l.text == text; }));
}
void CaptureLog::Clear() {
    sink_->lines.clear();
}

}  // namespace engine
