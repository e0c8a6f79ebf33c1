/*
 * Loads scenes and swaps them in for the current ones, either at once or through a request held in
 * the runtime's pendingLoad. Both paths build the new scene inactive and unload the old ones only
 * after the build succeeds, so a failed build leaves them in place. The caller of an asynchronous
 * load follows it through the shared operation, which ProcessSceneLoad updates.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// One slot per process, shared by every Runtime. As a local static it is constructed on first use,
// whatever the initialisation order.
SceneManager::Builder& BuilderSlot() {
    static SceneManager::Builder builder;
    return builder;
}
}  // namespace

struct PendingSceneLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    Scene* built = nullptr;
};

void SceneManager::SetBuilder(Builder builder) { BuilderSlot() = std::move(builder); }

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->activeScene : nullptr;
}

Scene* SceneManager::CreateScene(const std::string& name) { return Runtime::Current().NewScene(name); }

Scene* SceneManager::BuildInactive(Runtime& rt, const std::string& name, std::string* error) {
    if (!BuilderSlot()) {
        if (error) *error = "no scene builder is installed (cannot load scene '" + name + "')";
        return nullptr;
    }
    Scene* scene = rt.NewScene(name);
    // Cleared before the builder runs, so the objects it makes do not wake in a half-built scene.
    scene->activated_ = false;
    std::string err;
    if (!BuilderSlot()(name, *scene, &err)) {
        if (error) *error = err.empty() ? "scene '" + name + "' failed to load" : err;
        rt.UnloadScene(scene);
        return nullptr;
    }
    return scene;
}

void SceneManager::ActivateScene(Runtime& rt, Scene* scene) {
    // Everything that does not survive scene changes goes first.
    std::vector<Scene*> old;
    // Collected first because UnloadScene erases from rt.scenes, which would invalidate this loop.
    for (auto& s : rt.scenes)
        if (s.get() != scene && !s->isPersistent()) old.push_back(s.get());
    for (Scene* s : old) rt.UnloadScene(s);
    // Set after the unloads, since UnloadScene picks a replacement of its own when the active
    // scene goes.
    rt.activeScene = scene;
    scene->activated_ = true;
    // Waking an object may destroy other roots or change the list, so this walks a copy of
    // references and skips those that became null.
    std::vector<Ref<GameObject>> roots(scene->roots().begin(), scene->roots().end());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) rt.Activate(go);
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    Runtime& rt = Runtime::Current();
    Scene* scene = BuildInactive(rt, name, error);
    if (!scene) return false;
    ActivateScene(rt, scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Runtime& rt = Runtime::Current();
    auto pending = std::make_shared<PendingSceneLoad>();
    pending->name = name;
    pending->op = std::make_shared<AsyncOperation>();
    rt.pendingLoad = pending;
    return pending->op;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Runtime& rt = Runtime::Current();
    // A child may be passed: its whole hierarchy moves, because scenes list only roots.
    GameObject* root = go->transform()->root()->gameObject();
    if (!rt.persistentScene) {
        rt.persistentScene = rt.NewScene("DontDestroyOnLoad");
        rt.persistentScene->persistent_ = true;
    }
    if (root->scene() == rt.persistentScene) return;
    rt.RemoveRoot(root);
    rt.AddRoot(rt.persistentScene, root);
}

void Runtime::UnloadScene(Scene* scene) {
    std::vector<Ref<Object>> roots(scene->roots().begin(), scene->roots().end());
    DestroyBatch(roots);
    if (activeScene == scene) activeScene = nullptr;
    std::erase_if(scenes, [scene](auto& s) { return s.get() == scene; });
    if (!activeScene) activeScene = scenes.empty() ? NewScene("Main") : scenes.back().get();
}

void Runtime::ProcessSceneLoad() {
    if (!pendingLoad) return;
    auto pending = pendingLoad;
    if (!pending->built) {
        std::string err;
        pending->built = SceneManager::BuildInactive(*this, pending->name, &err);
        if (!pending->built) {
            Log::Error("LoadSceneAsync: " + err);
            pending->op->error = err;
            pending->op->isDone = true;
            pendingLoad.reset();
            return;
        }
        pending->op->progress = 0.9f;
    }
    // Also reached in the call that built the scene, so one call can do both. While activation is
    // disallowed the request stays queued and is tested again on the next call.
    if (pending->op->allowSceneActivation) {
        // Cleared before activation, so a new load requested by a waking object is not wiped; the
        // local pointer keeps this request alive.
        pendingLoad.reset();
        SceneManager::ActivateScene(*this, pending->built);
        pending->op->progress = 1.0f;
        pending->op->isDone = true;
    }
}

}  // namespace engine
