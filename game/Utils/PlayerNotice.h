#pragma once
// Messages the player must see (a save that could not be read, a store that was set aside): any
// floor of the game sends one here, and the toast manager, which installs itself as the shower
// when its library loads, puts it on screen. Without a shower the message goes to the log only.
#include <functional>
#include <string>

namespace Utils {

class PlayerNotice {
public:
    using Shower = std::function<void(const std::string& message)>;

    // Logs the message as a warning and shows it.
    static void Show(const std::string& message);
    // Replaces the shower (null: none); returns the previous one, so a test can put it back.
    static Shower SetShower(Shower shower);
};

}  // namespace Utils
