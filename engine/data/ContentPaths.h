#pragma once
// Where shipped content lives, and the file helpers content and saved data go through.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The content folder: the one set by SetContentDir, else $TY_CONTENT_DIR, else the first folder
// named "content" beside the executable or one of its parent folders, else ./content (whether or
// not it exists, so that errors name the place that was looked at).
std::string ContentDir();
// Overrides the search (tests, the app's command line); an empty path clears the override.
void SetContentDir(const std::string& path);
// The first folder named "content" holding sprites/sprites.json in `start` or one of its parents.
std::optional<std::string> FindContentFolder(const std::string& start);
// ContentDir() + "/" + relative, for paths written in code. Paths read from data go through
// ResolveContentPath, which refuses to leave the folder.
std::string ContentPath(std::string_view relative);

// Joins a relative resource path from data onto `base`. Rejects (with a reason naming the path) an
// empty path, an absolute one, a drive prefix ("C:"), a ".." segment, a backslash and a NUL byte, so
// a data file cannot name a file outside its folder; also a path longer than kMaxResourcePath or
// with a segment longer than kMaxResourceName (what file systems take). Purely textual: symbolic
// links inside the base folder are trusted. "." and empty segments are dropped.
inline constexpr size_t kMaxResourcePath = 1024;
inline constexpr size_t kMaxResourceName = 255;
std::optional<std::string> SafeJoin(std::string_view base, std::string_view relative,
                                    std::string* error = nullptr);
std::optional<std::string> ResolveContentPath(std::string_view relative, std::string* error = nullptr);

// Longer than any file the game ships or writes (sounds and fonts included): a bigger file is
// refused instead of read into memory.
inline constexpr size_t kMaxFileBytes = size_t{64} << 20;
// The whole file as bytes; nullopt with "<path>: <reason>" on failure (also for a file past
// kMaxFileBytes).
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);
// Writes a sibling temporary file, flushes it to disk and renames it over `path`, so readers see
// either the old or the new content, never a part. The folder must exist.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
