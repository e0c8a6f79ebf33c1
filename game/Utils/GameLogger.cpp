#include "game/Utils/GameLogger.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Utils {

std::string GameLogger::ToText(const engine::Vector2& v) {
    return "(" + ToText(v.x) + ", " + ToText(v.y) + ")";
}

bool GameLogger::IsWriting(Level level) {
    if (!IsLogEnabled) return false;
    // Warnings and errors report faults a player's build must keep; debug and info lines are the
    // developer's running commentary and stay out of release builds.
    return level == Level::Warning || level == Level::Error || engine::Log::IsDevelopmentBuild();
}

void GameLogger::Write(Level level, const std::string& text) {
    if (!IsWriting(level)) return;
    switch (level) {
        case Level::Debug:
            engine::Log::Debug("<color=#90EE90><b>[DEBUG]</b> " + text + "</color>");
            break;
        case Level::Info:
            engine::Log::Info("<color=#90EE90><b>[INFO]</b> " + text + "</color>");
            break;
        case Level::Warning:
            engine::Log::Warning("<color=yellow><b>[WARNING]</b> " + text + "</color>");
            break;
        case Level::Error:
            engine::Log::Error("<color=red><b>[ERROR]</b> " + text + "</color>");
            break;
    }
}

}  // namespace Utils
