#pragma once
// The two sides a character fights for, and its six body parts.
#include <cstdint>
#include <string>

namespace Gameplay::Roles {

enum class ROLE_TYPE : int32_t { PLAYER = 0, ENEMY = 1 };

enum class ROLE_BODY_PART_TYPE : int32_t {
    HEAD = 0,
    BODY = 1,
    LEFT_HAND = 2,
    RIGHT_HAND = 3,
    LEFT_LEG = 4,
    RIGHT_LEG = 5,
};

inline constexpr int kBodyPartCount = 6;

// "PLAYER" or "ENEMY", as the log lines print a side.
inline std::string RoleTypeName(ROLE_TYPE type) {
    return type == ROLE_TYPE::ENEMY ? "ENEMY" : "PLAYER";
}

}  // namespace Gameplay::Roles
