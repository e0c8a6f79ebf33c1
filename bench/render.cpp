// Rendering with the software renderer: a frame of 2,000 sprites at 1280x720 (upright sprites take
// SDL's image copy; turned ones are drawn straight into the back buffer's pixels, or, for
// comparison, by SDL's turned copy), and a 1920x1080 capture encoded as PNG.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// Sets up 2,000 sprites sharing one 64 x 64 texture in front of a camera, then times either whole
// frames or a large capture with its PNG encoding. The frame benchmark's argument chooses upright
// sprites, turned ones, or turned ones with direct drawing switched off. Both benchmarks check the
// device before they start timing, as Scene finishes building even when none could be made.
struct Scene {
    explicit Scene(bool turned) {
        device = GraphicsDevice::CreateHeadless(1280, 720);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;  // about 35 x 20 units in view
        Image img(64, 64, {200, 120, 60, 255});
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 8; ++x) img.SetPixel(x, y, {30, 30, 40, 255});  // an outline-like band
        auto tex = Texture::FromImage(std::move(img));
        // The fixed seed repeats the same layout in every run. Turned sprites draw one more random
        // number each, so arguments 1 and 2 share a layout that differs from the upright one.
        Random::InitState(42);
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("s");
            go->transform()->SetPosition({Random::Range(-17.0f, 17.0f), Random::Range(-9.5f, 9.5f), 0});
            if (turned) go->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(Sprite::FromTexture(tex));
            sr->sortingOrder = Random::Range(0, 10);
            // Every third sprite goes on another layer, so drawing has to order them by layer as
            // well as by sortingOrder.
            sr->sortingLayerName = i % 3 == 0 ? "Ragdoll" : "Default";
        }
    }
    // Declared first so that it exists before the constructor creates any objects and is destroyed
    // after the device.
    Runtime rt;
    std::unique_ptr<GraphicsDevice> device;
    Camera* camera = nullptr;
};

void BM_Frame2000Sprites(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    if (!scene.device) {
        state.SkipWithError("no headless device");
        return;
    }
    scene.device->directDrawing = state.range(0) != 2;
    for (auto _ : state) scene.rt.Tick(1.0 / 60);
    const char* labels[] = {"upright", "turned", "turned, SDL's copy"};
    // The argument is also the index into labels, so a new Arg needs its own entry there.
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_Frame2000Sprites)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Capture1080pPng(benchmark::State& state) {
    Scene scene(true);
    if (!scene.device) {
        state.SkipWithError("no headless device");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        // The capture has its own size, independent of the 1280 x 720 device. Rendering and
        // encoding are timed together.
        Image shot = scene.camera->RenderToImage(1920, 1080);
        auto png = shot.EncodePNG();
        // A failed encode counts as 0 bytes; the counter shows the last iteration's size.
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_Capture1080pPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
