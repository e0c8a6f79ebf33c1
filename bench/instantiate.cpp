// Instantiate of a template of 7 objects and about 25 components, through the real loader and
// cloner (fields copied by reflection, internal references remapped).
#include <benchmark/benchmark.h>

#include "engine/content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace {

// Parses a ragdoll template from JSON once, then times only the making of clones from it.
// BenchPart gives the cloner numbers, a string, small structs and references to copy, and the
// registration at the end makes these members known under the names the JSON uses. Each clone is
// destroyed with the clock stopped, so every iteration starts with the same objects alive.
class BenchPart : public engine::Behaviour {
    TY_TYPE(BenchPart)
public:
    float health = 100, mass = 1;
    int side = 0;
    std::string label;
    engine::Vector2 size{1, 1};
    engine::Color tint;
    // These three point at other things in the template, so a clone's copies must lead to the
    // clone's own objects and not back to the prototype.
    engine::Ref<engine::GameObject> owner;
    engine::Ref<BenchPart> joint;
    std::vector<engine::Ref<engine::GameObject>> links;
};

// Only the first part of each object sets any fields; the others keep their defaults but still
// have to be cloned.
const char* kTemplate = R"({"name": "Ragdoll", "components": [
  {"type": "BenchPart", "label": "root", "links": ["Head", "Body", "ArmL", "ArmR", "LegL", "LegR"]},
  {"type": "BenchPart"}, {"type": "BenchPart"}],
  "children": [
    {"name": "Head", "components": [{"type": "BenchPart", "owner": ".", "joint": "Body"}, {"type": "BenchPart"}, {"type": "BenchPart"}]},
    {"name": "Body", "components": [{"type": "BenchPart", "owner": "."}, {"type": "BenchPart"}, {"type": "BenchPart"}, {"type": "BenchPart"}]},
    {"name": "ArmL", "components": [{"type": "BenchPart", "owner": ".", "joint": "Body"}, {"type": "BenchPart"}, {"type": "BenchPart"}]},
    {"name": "ArmR", "components": [{"type": "BenchPart", "owner": ".", "joint": "Body"}, {"type": "BenchPart"}, {"type": "BenchPart"}]},
    {"name": "LegL", "components": [{"type": "BenchPart", "owner": ".", "joint": "Body"}, {"type": "BenchPart"}, {"type": "BenchPart"}]},
    {"name": "LegR", "components": [{"type": "BenchPart", "owner": ".", "joint": "Body"}, {"type": "BenchPart"}, {"type": "BenchPart"}]}
  ]})";

void BM_InstantiateRagdollTemplate(benchmark::State& state) {
    engine::Runtime rt;
    std::string err;
    engine::GameObject* proto = engine::content::LoadTemplate(kTemplate, "bench", &err);
    if (!proto) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (auto _ : state) {
        engine::GameObject* clone = engine::Instantiate(proto, {1, 2, 0}, engine::Quaternion::Identity());
        benchmark::DoNotOptimize(clone);
        // Without the destroy and flush, each iteration would leave seven more objects behind;
        // pausing keeps that work out of the measured time.
        state.PauseTiming();
        engine::Object::Destroy(clone);
        rt.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRagdollTemplate);

}  // namespace

// A new member of BenchPart has to be listed here too, or the reflected copy does not know of it.
TY_REGISTER(BenchPart) {
    type.Base<engine::Behaviour>();
    type.Field("health", &BenchPart::health);
    type.Field("mass", &BenchPart::mass);
    type.Field("side", &BenchPart::side);
    type.Field("label", &BenchPart::label);
    type.Field("size", &BenchPart::size);
    type.Field("tint", &BenchPart::tint);
    type.Field("owner", &BenchPart::owner);
    type.Field("joint", &BenchPart::joint);
    type.Field("links", &BenchPart::links);
}

BENCHMARK_MAIN();
