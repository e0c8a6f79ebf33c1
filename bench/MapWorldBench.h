#pragma once
// Shared by the map benchmarks: a runtime with the spawner's containers, the map manager and its
// loader, over a settings store in a temporary folder; the world stands still (no physics steps),
// as a save sees it. World(blocks, props) builds a map record of that many things.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/SettingsStore.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"

namespace bench {

struct MapWorldBench {
    // `folderPrefix` names the temporary folder of the store (the benchmark it serves).
    explicit MapWorldBench(const std::string& folderPrefix) {
        engine::Log::SetConsoleEnabled(false);
        folder = (std::filesystem::temp_directory_path() / (folderPrefix + "-XXXXXX")).string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp");
        store.Open(folder);
        engine::SettingsStore::SetCurrent(&store);
        rt = std::make_unique<engine::Runtime>();
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        engine::Time::SetTimeScale(0);
        auto* spawner =
            engine::GameObject::Create("ObjectSpawner")->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->blocksParent = engine::GameObject::Create("Blocks")->transform();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        spawner->roleParent = engine::GameObject::Create("Role")->transform();
        auto* go = engine::GameObject::Create("MapManager");
        loader = go->AddComponent<Core::Managers::MapLoader>();
        manager = go->AddComponent<Core::Managers::MapManager>();
        manager->mapData = engine::AssetRef<Core::Data::MapData>(Core::Data::MapData::kShippedPath);
        rt->Tick(0.02);
    }
    ~MapWorldBench() {
        rt.reset();
        engine::SettingsStore::SetCurrent(nullptr);
        store.Close();
        std::filesystem::remove_all(folder);
        engine::Log::SetConsoleEnabled(true);
    }
    MapWorldBench(const MapWorldBench&) = delete;
    MapWorldBench& operator=(const MapWorldBench&) = delete;

    // Blocks on a grid from the bottom up (every seventh on the back layer), props in rows above them.
    static Core::Data::WordSaveData World(int blocks, int props) {
        Core::Data::WordSaveData data;
        const int blockIds[] = {5001, 5002, 5003, 5004, 5005, 5101, 5102, 5103};
        for (int i = 0; i < blocks; ++i)
            data.blocks.push_back({blockIds[i % 8], -24.5f + static_cast<float>(i % 50),
                                   0.5f + static_cast<float>(i / 50),
                                   i % 7 == 0 ? Core::Data::LayerType::Back : Core::Data::LayerType::Front});
        const int propIds[] = {4001, 4002, 4003};
        for (int i = 0; i < props; ++i)
            data.props.push_back({propIds[i % 3], -24.5f + static_cast<float>(i % 50) + 0.25f,
                                  60.5f + 1.5f * static_cast<float>(i / 50), 101 + i});
        return data;
    }
    // The world of the benchmark's two size arguments (blocks, props).
    static Core::Data::WordSaveData World(const benchmark::State& state) {
        return World(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    }

    std::string folder;
    engine::SettingsStore store;
    std::unique_ptr<engine::Runtime> rt;
    Core::Managers::MapLoader* loader = nullptr;
    Core::Managers::MapManager* manager = nullptr;
};

// The two sizes: about 300 things (250 blocks, 50 props) and the large 2,000 blocks and 500 props.
inline void MapSizes(benchmark::internal::Benchmark* b) {
    b->Args({250, 50})->Args({2000, 500})->Unit(benchmark::kMillisecond);
}

}  // namespace bench
