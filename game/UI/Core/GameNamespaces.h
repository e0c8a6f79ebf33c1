#pragma once
// Inside the interface's namespaces `Core` names UI::Core, so the game's Core::Data and
// Core::Managers would need a leading `::` every time. These aliases name them as UI::Data and
// UI::Managers instead, which every UI namespace finds as plain `Data::` and `Managers::`.
namespace Core::Data {}
namespace Core::Managers {}

namespace UI {
namespace Data = ::Core::Data;
namespace Managers = ::Core::Managers;
}  // namespace UI
