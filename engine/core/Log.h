#pragma once
// The engine log: levels and sinks (console, file, capture for tests). Many behaviours are
// observable only through their log lines, so tests assert on exact text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const std::string& text) = 0;
};

class Log {
public:
    static void Write(LogLevel level, const std::string& text);
    static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level are dropped before reaching any sink.
    static void SetMinimumLevel(LogLevel level);
    // The console sink (on by default) can be silenced, e.g. in tests.
    static void SetConsoleEnabled(bool enabled);
    // Also append every line to a file.
    static bool OpenFile(const std::string& path);
    // True in development builds (debug output and development tools allowed), unless the run was
    // told to act as a release build.
    static bool IsDevelopmentBuild();
    // A development build behaves as a release build while this is on: tests replay what players
    // get, development tools and development-only lines off.
    static void SetActAsRelease(bool on);
};

// Collects lines for assertions; installs itself for its lifetime.
class CaptureLog {
public:
    CaptureLog();
    ~CaptureLog();
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const;
    bool Contains(const std::string& text) const;  // exact line
    bool ContainsSubstring(const std::string& part) const;
    size_t Count(const std::string& text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
