#pragma once
// The catalogue id of an item template, for reward records and analytics: the map manager's answer
// when there is one, else the shipped id table it reads from. 0 means the template is not listed.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace UI::Components {

int32_t ItemIdOf(const engine::GameObject* prefab);

}  // namespace UI::Components
