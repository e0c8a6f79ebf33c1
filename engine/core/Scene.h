#pragma once
// Scenes are lists of root objects. A scene built by an asynchronous load stays inactive (its
// objects do not wake) until it is activated. The persistent scene holds DontDestroyOnLoad roots.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string name;
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isActivated() const { return activated_; }
    bool isPersistent() const { return persistent_; }

private:
    friend class Runtime;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::vector<GameObject*> roots_;
    bool activated_ = true;
    bool persistent_ = false;
};

// Something a coroutine can wait on; the scene loader returns one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone = false;
    float progress = 0;
    // While false, a scene load stops at 0.9 progress with the scene built but inactive.
    bool allowSceneActivation = true;
    std::string error;  // set when the operation failed
};

class SceneManager {
public:
    // Builds the named scene's objects into `scene` (inactive if the scene is not activated).
    using Builder = std::function<bool(const std::string& name, Scene& scene, std::string* error)>;
    static void SetBuilder(Builder builder);

    static Scene* GetActiveScene();
    // An empty active scene (tests, tools); replaces nothing.
    static Scene* CreateScene(const std::string& name);
    // Unloads every non-persistent scene and loads `name` now. False with *error on failure (the
    // current scenes then stay).
    static bool LoadScene(const std::string& name, std::string* error = nullptr);
    // Builds the scene on the next frame, then activates it once allowSceneActivation is true.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void DontDestroyOnLoad(GameObject* root);

private:
    friend class Runtime;
    static Scene* BuildInactive(class Runtime& rt, const std::string& name, std::string* error);
    static void ActivateScene(class Runtime& rt, Scene* scene);
};

}  // namespace engine
