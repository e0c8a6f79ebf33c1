// Templates and scenes, pictures from the store, and the store's own file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"
#include "tests/fuzz/FuzzTargets.h"

// The first byte picks a template or a scene; the rest is its text. Whatever is refused leaves no
// object behind.
int fuzz::Templates(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::Runtime rt;
    engine::content::InstallLoaders();
    std::string error;
    if (data[0] & 1) {
        engine::Scene* scene = engine::SceneManager::CreateScene("fuzz");
        size_t before = rt.AllObjects().size();
        if (!engine::content::LoadScene(text, "fuzz.json", *scene, &error)) {
            if (error.empty()) __builtin_trap();
            if (rt.AllObjects().size() != before) __builtin_trap();
        }
    } else {
        size_t before = rt.AllObjects().size();
        engine::GameObject* made = engine::content::LoadTemplate(text, "fuzz.json", &error);
        if (!made && (error.empty() || rt.AllObjects().size() != before)) __builtin_trap();
    }
    return 0;
}

// A picture that decodes encodes and decodes again to the same pixels.
int fuzz::Png(const uint8_t* data, size_t size) {
    std::string error;
    auto image = engine::Image::DecodePNG(data, size, &error, 1024);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    auto png = image->EncodePNG(&error);
    if (!png) return 0;
    auto again = engine::Image::DecodePNG(png->data(), png->size(), &error);
    if (!again || !(*again == *image)) __builtin_trap();
    return 0;
}

// Any bytes as settings.db: the store opens them (possibly after moving them aside) and then keeps
// what it saves, or refuses them with an error; it never crashes.
int fuzz::StoreFile(const uint8_t* data, size_t size) {
    // In memory where there is a memory file system: the store syncs every write to disk.
    static const std::string folder =
        ((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path()) /
         ("ty-fuzz-store-" + std::to_string(getpid())))
            .string();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::ofstream(folder + "/settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    std::string error;
    {
        engine::SettingsStore store;
        if (!store.Open(folder, &error)) {
            if (error.empty()) __builtin_trap();
            return 0;
        }
        store.SetString("fuzz", "kept");
        if (!store.Save(&error)) return 0;  // a file the store cannot write to (read-only shapes)
    }
    engine::SettingsStore again;
    if (!again.Open(folder, &error) || again.GetString("fuzz") != "kept") __builtin_trap();
    return 0;
}
