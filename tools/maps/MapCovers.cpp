// Renders the cover picture of each built-in map: the map's blocks and props over the world's
// border, as the map slot shows them. Run after changing a map text:
//   map_covers            (reads content/data/maps/<Name>.json, writes <Name>.png beside it)
#include <cstdio>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentPaths.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/MapDataID.h"
#include "game/Core/Managers/MapLoader.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

int Fail(const std::string& message) {
    std::fprintf(stderr, "map_covers: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main() {
    engine::Runtime rt;
    engine::content::InstallLoaders();
    engine::PhysicsSettings::Current();
    engine::Time::SetTimeScale(0);  // the picture of the map as written, before anything falls
    std::string error;
    auto device = engine::GraphicsDevice::CreateHeadless(kWidth, kHeight, &error);
    if (!device) return Fail(error);
    engine::Screen::SetSize(kWidth, kHeight);

    engine::GameObject* border = engine::Templates::Find("World/Border", &error);
    if (!border) return Fail(error);
    engine::Instantiate(border);
    auto* camera = engine::GameObject::Create("CoverCamera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 5.6f, -10});
    camera->orthographicSize = 6.4f;  // the whole width between the border's walls

    auto* loader = engine::GameObject::Create("Loader")->AddComponent<Core::Managers::MapLoader>();
    loader->blocksRoot = engine::GameObject::Create("Blocks")->transform();
    loader->propsRoot = engine::GameObject::Create("Props")->transform();

    // The texts are read from their files: the map table also names the covers made here.
    for (auto id :
         {Core::Data::MapDataID::Default, Core::Data::MapDataID::Map1, Core::Data::MapDataID::Map2}) {
        std::string name = Core::Data::MapDataIDName(id);
        std::optional<std::string> text =
            engine::ReadTextFile(engine::ContentPath("data/maps/" + name + ".json"), &error);
        if (!text || !loader->LoadWorld(*text, &error, name)) return Fail(error);
        rt.Tick(0.02);
        engine::Image picture = camera->RenderToImage(kWidth, kHeight);
        std::string path = engine::ContentPath("data/maps/" + name + ".png");
        if (picture.Empty() || !picture.SavePNG(path, &error)) return Fail(path + ": " + error);
        std::printf("%s: %zu blocks, %zu props\n", path.c_str(), loader->BlocksRoot()->children().size(),
                    loader->PropsRoot()->children().size());
    }
    return 0;
}
