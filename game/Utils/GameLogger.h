#pragma once
// The game's levelled logger. Every line carries the log console's colour and bold markup, e.g.
// "<color=#90EE90><b>[DEBUG]</b> text</color>", and goes to the engine log at the matching level.
// Warnings and errors are written in every build; debug and info lines only in development builds.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
struct Vector2;
}

namespace Utils {

class GameLogger {
public:
    enum class Level { Debug, Info, Warning, Error };

    // Always true; kept so that call sites can test it like the other switches of the logger.
    static constexpr bool IsLogEnabled = true;

    template <class T>
    static void Debug(const T& message) {
        Write(Level::Debug, ToText(message));
    }
    template <class T>
    static void Info(const T& message) {
        Write(Level::Info, ToText(message));
    }
    template <class T>
    static void Warning(const T& message) {
        Write(Level::Warning, ToText(message));
    }
    template <class T>
    static void Error(const T& message) {
        Write(Level::Error, ToText(message));
    }

    // Whether lines of this level are written in this build.
    static bool IsWriting(Level level);

    // The text of a printable value; booleans read "True" and "False" as the game's messages expect.
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    // "(x, y)", each coordinate written as above.
    static std::string ToText(const engine::Vector2& v);

private:
    static void Write(Level level, const std::string& text);
};

}  // namespace Utils
