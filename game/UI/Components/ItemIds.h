#pragma once
// The catalogue id of an item template, for reward records and analytics: the map manager's answer
// when it knows the template, else the shipped id table (read leniently while item templates are
// missing, see UI::Core::LenientData). 0 means the template is not listed.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace UI::Components {

int32_t ItemIdOf(const engine::GameObject* prefab);

}  // namespace UI::Components
