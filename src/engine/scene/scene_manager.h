#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"

namespace Engine {

class GameObject;
class Template;
struct RootList;

enum class LoadSceneMode { Single, Additive };
void Describe(TypeBuilder<LoadSceneMode>& type);

/// Names a scene that is loaded or about to be. The default, and that of an unloaded scene, is not valid.
struct Scene {
    static void Describe(TypeBuilder<Scene>& type);

    int handle = 0;

    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    /// Its place in the built-in scene list, or -1.
    int buildIndex() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;
};

/// A scene that can be loaded by name.
struct SceneSource {
    std::string name;
    int buildIndex = -1;
    /// Called when the load takes effect. If it throws, that is logged and the scenes stay as they were.
    std::function<std::shared_ptr<Template>()> read;
};

/// The loaded scenes. There is always an active one, where new objects go. Loads and unloads take effect at the end of
/// the frame, in the order they were asked for.
class SceneManager {
public:
    static void Describe(TypeBuilder<SceneManager>& type);

    /// Raised after a new scene's objects have woken and before they start.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    /// With the old and the new active scene.
    static Event<Scene, Scene>& activeSceneChanged();

    /// Makes a scene loadable for as long as the caller holds `source`. Names ignore letter case; the first offer wins.
    static void Offer(const std::shared_ptr<const SceneSource>& source);
    static bool CanLoad(std::string_view name);

    /// Answers at once with the scene to come. For an unknown name both log an error, and give a scene that is not
    /// valid or an operation that is done.
    static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// The last loaded scene stays, with an error line.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static std::vector<Scene> GetLoadedScenes();
    static Scene GetSceneByName(std::string_view name);
    static Scene GetActiveScene();
    /// False for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);
    /// Holds what survives scene loads. It is not among the loaded scenes.
    static Scene GetPersistentScene();
    /// Throws unless `root` is a root of some scene and `scene` is loaded.
    static void MoveGameObjectToScene(Ref<GameObject> root, Scene scene);

private:
    friend class FrameLoop;

    static void ApplyChanges();
    static void DestroyEverything();
};

/// The hierarchy's own view of the scenes.
RootList& RootsOf(Scene scene);
/// Those of every scene, the persistent one last.
std::vector<const RootList*> AllRootLists();

}  // namespace Engine
