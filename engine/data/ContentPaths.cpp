/*
 * Finds the content folder, joins resource paths onto it, and reads and writes whole files. Each
 * lookup tries the override first, then the environment, then a search whose answer is kept for
 * the life of the process. Paths from data go through SafeJoin, which builds the result segment by
 * segment and refuses what could climb out of the base. Writing goes through a temporary file that
 * takes the target's name only after its bytes are flushed. Failures come back as an empty
 * optional or false, with the reason in *error when the caller gave one.
 */
#include "engine/data/ContentPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Function-local statics are built on first use, so the override also works when called from
// another file's static initialiser.
std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}

std::string& Override() {
    static std::string path;
    return path;
}

std::string SearchContentDir() {
    std::error_code ec;
    // The link gives the executable's real location, so the search doesn't depend on the folder
    // the program was started from.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto found = FindContentFolder(exe.parent_path().string())) return *found;
    }
    fs::path cwd = fs::current_path(ec);
    if (ec) return "content";
    return (cwd / "content").string();
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes, so each round drops what was taken and goes on
        // with the rest. A call interrupted by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable: the folder's entry list is flushed too.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Failures are
    // ignored: the new file is already in place by now.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> FindContentFolder(const std::string& start) {
    std::error_code ec;
    fs::path first = fs::absolute(start, ec);
    if (ec) return std::nullopt;
    // Walks upwards: from /opt/game/bin it tries /opt/game/bin/content, then /opt/game/content,
    // and so on. The root is its own parent, which ends the loop.
    for (fs::path dir = first; !dir.empty(); dir = dir.parent_path()) {
        // The game's content folder has the sprite manifest: a build folder that happens to be
        // called "content" (the tests of a module of that name) is passed over.
        fs::path candidate = dir / "content";
        if (fs::is_regular_file(candidate / "sprites" / "sprites.json", ec)) return candidate.string();
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

std::string ContentDir() {
    {
        std::lock_guard lock(OverrideMutex());
        // Returns a copy made under the lock, so a later SetContentDir can't change the string the
        // caller holds.
        if (!Override().empty()) return Override();
    }
    const char* env = std::getenv("TY_CONTENT_DIR");
    if (env && *env) return env;
    // Runs once, on the first call that gets this far. Later changes of the working folder have no
    // effect, while the override and the variable are looked at on each call.
    static const std::string searched = SearchContentDir();
    return searched;
}

void SetContentDir(const std::string& path) {
    std::lock_guard lock(OverrideMutex());
    Override() = path;
}

std::string ContentPath(std::string_view relative) {
    std::string dir = ContentDir();
    // An empty folder gets no slash, which would turn the relative path into an absolute one.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + std::string(relative);
}

std::optional<std::string> SafeJoin(std::string_view base, std::string_view relative, std::string* error) {
    // Outside text may name a resource: the message quotes a short excerpt of it, never all of it.
    constexpr size_t kQuoted = 60;
    size_t cut = std::min(relative.size(), kQuoted);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start of
    // that character.
    while (cut > 0 && cut < relative.size() && (static_cast<unsigned char>(relative[cut]) & 0xc0) == 0x80)
        --cut;
    std::string quoted =
        "resource path \"" + std::string(relative.substr(0, cut)) + (cut < relative.size() ? "...\"" : "\"");
    auto reject = [&](const char* why) -> std::optional<std::string> {
        Fail(error, quoted + " " + why);
        return std::nullopt;
    };
    if (relative.empty()) return reject("is empty");
    // Longer than any file system takes: the file calls would fail (or throw) on it.
    if (relative.size() > kMaxResourcePath) return reject("is too long");
    if (relative.find('\0') != std::string_view::npos) return reject("contains a NUL byte");
    if (relative.find('\\') != std::string_view::npos) return reject("contains a backslash (use '/')");
    // front() needs the empty check above to have run first.
    if (relative.front() == '/') return reject("is absolute");
    if (relative.size() >= 2 && relative[1] == ':') return reject("starts with a drive name");
    std::string joined(base);
    size_t start = 0;
    // With base "c", "a//b/./d" becomes "c/a/b/d". start passes size() after the last segment,
    // which ends the loop.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return reject("leaves its folder (\"..\")");
        if (segment.size() > kMaxResourceName) return reject("has a name that is too long");
        if (!joined.empty() && joined.back() != '/') joined += '/';
        joined += segment;
    }
    // Nothing was appended, as with "." or "./", so the result would be the base folder itself.
    if (joined.size() == base.size()) return reject("names no file");
    return joined;
}

std::optional<std::string> ResolveContentPath(std::string_view relative, std::string* error) {
    return SafeJoin(ContentDir(), relative, error);
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // On Linux fopen can open a folder for reading and only the read then fails; checking first
    // gives a clearer message.
    if (fs::is_directory(path, ec)) {
        Fail(error, path + ": is a folder, not a file");
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Fail(error, path + ": cannot open: " + ErrnoText());
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    size_t n = 0;
    // Stops soon after the limit is passed, so memory use exceeds it by less than one buffer, even
    // if the file grows while being read.
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0 && text.size() <= kMaxFileBytes)
        text.append(buf, n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (text.size() > kMaxFileBytes) {
        Fail(error, path + ": longer than " + std::to_string(kMaxFileBytes) + " bytes, not read");
        return std::nullopt;
    }
    if (failed) {
        Fail(error, path + ": read failed");
        return std::nullopt;
    }
    return text;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep concurrent writers apart, and O_EXCL refuses a name that
    // already exists. Staying in the target's folder keeps the rename within one file system,
    // which it needs.
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, path + ": cannot create " + temp + ": " + ErrnoText());
    bool ok = WriteAll(fd, bytes);
    // errno is turned into text at once, because the close below may overwrite it.
    std::string why = ok ? "" : "write failed: " + ErrnoText();
    // The flush must come before the rename; otherwise a crash could leave the final name on a
    // file whose data never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = "flush failed: " + ErrnoText();
    }
    // The descriptor is closed on every path, but a close error doesn't replace an earlier reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "close failed: " + ErrnoText();
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = "rename failed: " + ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, path + ": " + why);
    }
    SyncFolder(fs::path(path).parent_path());
    return true;
}

}  // namespace engine
