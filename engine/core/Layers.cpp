/*
 * Keeps the table of 32 layer names and fills it lazily. Lookups in either direction first give
 * the registered loader a chance to run, and the loader writes its names through SetName. Two
 * flags keep it from running again or re-entering itself.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}
void (*g_loader)() = nullptr;
bool g_loading = false;
bool g_loaded = false;

void EnsureLoaded() {
    // g_loading lets the loader look up names itself without starting again.
    if (g_loaded || g_loading || !g_loader) return;
    g_loading = true;
    g_loader();  // may call SetName
    g_loading = false;
    g_loaded = true;
}
}  // namespace

void Layers::SetNamesLoader(void (*loader)()) {
    g_loader = loader;
    g_loaded = false;
}

int Layers::NameToLayer(const std::string& name) {
    EnsureLoaded();
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    EnsureLoaded();
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return;
    if (!g_loading) g_loaded = true;  // names set directly (tests) stand as they are
    Names()[static_cast<size_t>(layer)] = name;
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. Names at layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void Layers::ResetNames() {
    Names() = {};
    Names()[0] = "Default";
    g_loaded = false;  // the next lookup asks the owner of the layer list again
}

}  // namespace engine
