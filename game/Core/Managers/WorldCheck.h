#pragma once
// The world's consistency, checked between frames (the scripted play session does it every second,
// tests whenever they like). The rules:
//   - every entry of the role registry is a character that exists, on its own side's list, and
//     every live character that has started is registered;
//   - every rope the rope manager lists is tied to things that exist (one end while it waits for
//     its second click, both after), every nail pins a thing that exists, and no rope or nail lives
//     in the world without its manager knowing it;
//   - pooled instances that wait are inactive, under the pool root, and no pool keeps more than its
//     bound;
//   - the settings store reads back as saved, and every map save in it, and the current map's
//     text, reads as a map whose every thing names a template that loads.
// A broken rule is one line that says what is wrong and names the thing ("rope 'Rope' has lost its
// end B: the thing it was tied to is gone").
#include <string>
#include <vector>

namespace Core::Managers {

class WorldCheck {
public:
    // Every rule the world breaks now, one line each; empty when it keeps them all.
    static std::vector<std::string> Problems();
    // True when the world keeps every rule; otherwise false with the problems, joined by "; ", in
    // *error.
    static bool Run(std::string* error);

    // The rules one at a time, appending what is wrong to `out`.
    static void CheckRoles(std::vector<std::string>& out);
    static void CheckRopesAndNails(std::vector<std::string>& out);
    static void CheckPools(std::vector<std::string>& out);
    static void CheckStore(std::vector<std::string>& out);
};

}  // namespace Core::Managers
