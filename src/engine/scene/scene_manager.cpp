/*
 * Keeps the list of scenes and carries out loads and unloads in two steps. A request only joins a
 * queue, and `ApplyChanges` works through it later, so a scene does not vanish under the code that
 * asked for the change. A `Scene` is just a handle that `StateOf` looks up at each use; once the
 * scene is forgotten, the handle is no longer valid. Events are raised after the state has been
 * updated, so handlers can ask the manager about the new situation.
 */
#include "engine/scene/scene_manager.h"

#include <list>

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/template.h"

namespace Engine {
namespace {

constexpr Scene kPersistentScene{1};
constexpr Scene kFirstScene{2};

// Exists from the request for a load until the scene is forgotten; `isLoaded` tells whether the
// load has been applied.
struct SceneState {
    RootList objects;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = true;
};

/// A load when it has a source, else an unload.
struct Change {
    Scene scene;
    std::shared_ptr<const SceneSource> source;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
};

struct Scenes {
    /// A list, since transforms point at their scene's roots. The persistent scene stays last.
    std::list<SceneState> all = {{{.scene = kFirstScene.handle}, "Untitled"},
                                 {{.scene = kPersistentScene.handle}, "Persistent"}};
    Scene active = kFirstScene;
    // Only ever counts up, so a stale handle cannot come to mean a newer scene. The first scene
    // requested gets 3.
    int lastHandle = kFirstScene.handle;
    // Weak, so offering a source does not keep it alive. A queued `Change` does hold its source
    // until it is applied.
    std::vector<std::weak_ptr<const SceneSource>> sources;
    std::vector<Change> changes;

    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;
};

// Null for an unknown handle. The pointer stays good until `Forget` removes that scene.
SceneState* StateOf(Scene scene) {
    auto& all = Immortal<Scenes>().all;
    const auto found =
        std::ranges::find(all, scene.handle, [](const SceneState& state) { return state.objects.scene; });
    return found == all.end() ? nullptr : &*found;
}

// Ignores case. Of several living sources with the same name, the one offered first wins.
std::shared_ptr<const SceneSource> SourceNamed(std::string_view name) {
    for (const auto& offered : Immortal<Scenes>().sources) {
        if (auto source = offered.lock(); source && EqualsIgnoreCase(source->name, name)) return source;
    }
    return nullptr;
}

Change RequestLoad(std::string_view name, LoadSceneMode mode) {
    auto& scenes = Immortal<Scenes>();
    Change change{.source = SourceNamed(name), .mode = mode};
    if (!change.source) {
        Log::Error("The scene {0} is neither built in nor in a loaded bundle", name);
        // Completed at once, so nobody waits for a load that will not come. The scene returned
        // keeps its default handle.
        change.operation->Complete();
        return change;
    }
    change.scene = {++scenes.lastHandle};
    // Inserted before the last entry to keep the persistent scene at the end. The new scene is
    // valid and has its name from now on, but counts as not loaded.
    scenes.all.insert(std::prev(scenes.all.end()),
                      {{.scene = change.scene.handle}, change.source->name, change.source->buildIndex, false});
    return scenes.changes.emplace_back(std::move(change));
}

void DestroyObjectsOf(Scene scene) {
    // An `OnDestroy` may leave new roots behind.
    while (!RootsOf(scene).roots.empty()) {
        for (const Ref<GameObject> root : scene.GetRootGameObjects()) {
            // The loop runs over a copy, and destroying one root may destroy another or move it to
            // a different scene.
            if (root && root->scene() == scene) DestroyImmediate(root);
        }
    }
}

void Forget(Scene scene) {
    Immortal<Scenes>().all.remove_if([&](const SceneState& state) { return state.objects.scene == scene.handle; });
}

// The scene must have a state. It is marked unloaded first, and the heir takes over before
// anything is destroyed, so that objects created by an `OnDestroy` land in the heir. The state
// goes last, which lets handlers of `sceneUnloaded` still read the name.
void Unload(Scene scene, Scene heir) {
    StateOf(scene)->isLoaded = false;
    if (SceneManager::GetActiveScene() == scene) SceneManager::SetActiveScene(heir);
    DestroyObjectsOf(scene);
    RaiseGuarded(SceneManager::sceneUnloaded(), scene);
    Forget(scene);
}

void ApplyLoad(const Change& change) {
    std::vector<Ref<GameObject>> roots;
    // Cloned before anything is unloaded: if reading or cloning fails, the present scenes stay as
    // they are and only the waiting entry is dropped.
    if (!Guarded([&] { roots = CloneDormant(change.source->read()->roots()); })) return Forget(change.scene);

    // Taken before the new scene counts as loaded, or a single load would unload that one too.
    const std::vector<Scene> previous = SceneManager::GetLoadedScenes();
    // Needed before `Unload`, as `SetActiveScene` refuses an heir that is not loaded.
    StateOf(change.scene)->isLoaded = true;
    if (change.mode == LoadSceneMode::Single) {
        for (const Scene old : previous) Unload(old, change.scene);
    }
    // The new objects wake only now, when a single load has already removed the old scenes.
    GameObject::Place(roots, RootsOf(change.scene));
    RaiseGuarded(SceneManager::sceneLoaded(), change.scene, change.mode);
}

void ApplyUnload(Scene scene) {
    std::vector<Scene> others = SceneManager::GetLoadedScenes();
    // Nothing to do for a scene that is not loaded, or for the persistent one, which
    // `GetLoadedScenes` leaves out.
    if (std::erase(others, scene) == 0) return;
    if (others.empty()) return Log::Error("The last scene, {0}, cannot be unloaded", scene.name());
    // With scenes 2, 3 and 4 loaded and 2 active, unloading 2 makes 3 the active one.
    Unload(scene, others.front());
}

}  // namespace

void Describe(TypeBuilder<LoadSceneMode>& type) {
    type.Value("Single", LoadSceneMode::Single).Value("Additive", LoadSceneMode::Additive);
}

void Scene::Describe(TypeBuilder<Scene>& type) {
    type.Property("handle", [](const Scene& self) { return self.handle; })
        .Property("name", &Scene::name)
        .Property("buildIndex", &Scene::buildIndex)
        .Property("isLoaded", &Scene::isLoaded)
        .Method("IsValid", &Scene::IsValid)
        .Method("GetRootGameObjects", &Scene::GetRootGameObjects);
}

bool Scene::IsValid() const {
    return StateOf(*this) != nullptr;
}

bool Scene::isLoaded() const {
    return IsValid() && StateOf(*this)->isLoaded;
}

std::string Scene::name() const {
    return IsValid() ? StateOf(*this)->name : "";
}

int Scene::buildIndex() const {
    return IsValid() ? StateOf(*this)->buildIndex : -1;
}

// A copy, so callers may destroy or move roots while they go through it. Empty for an invalid
// scene.
std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> objects;
    if (IsValid()) std::ranges::transform(RootsOf(*this).roots, std::back_inserter(objects), &Transform::gameObject);
    return objects;
}

void SceneManager::Describe(TypeBuilder<SceneManager>& type) {
    type.StaticField("sceneLoaded", &sceneLoaded())
        .StaticField("sceneUnloaded", &sceneUnloaded())
        .StaticField("activeSceneChanged", &activeSceneChanged())
        .Static("CanLoad", CanLoad)
        .Static("LoadScene", LoadScene, Defaults(LoadSceneMode::Single))
        .Static("LoadSceneAsync", LoadSceneAsync, Defaults(LoadSceneMode::Single))
        .Static("UnloadSceneAsync", UnloadSceneAsync)
        .Static("GetLoadedScenes", GetLoadedScenes)
        .Static("GetSceneByName", GetSceneByName)
        .Static("GetActiveScene", GetActiveScene)
        .Static("SetActiveScene", SetActiveScene)
        .Static("MoveGameObjectToScene", MoveGameObjectToScene);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Immortal<Scenes>().loaded;
}

Event<Scene>& SceneManager::sceneUnloaded() {
    return Immortal<Scenes>().unloaded;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return Immortal<Scenes>().activeChanged;
}

void SceneManager::Offer(const std::shared_ptr<const SceneSource>& source) {
    auto& sources = Immortal<Scenes>().sources;
    std::erase_if(sources, [](const auto& offered) { return offered.expired(); });
    sources.push_back(source);
}

bool SceneManager::CanLoad(std::string_view name) {
    return SourceNamed(name) != nullptr;
}

// Returns the scene before it is loaded: it has no objects from its source until `ApplyChanges`.
// `LoadSceneAsync` makes the same request and differs only in what it returns.
Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return RequestLoad(name, mode).scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return RequestLoad(name, mode).operation;
}

// A change without a source is an unload. The operation completes even if the unload is then
// refused.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return Immortal<Scenes>().changes.emplace_back(Change{scene}).operation;
}

std::vector<Scene> SceneManager::GetLoadedScenes() {
    std::vector<Scene> loaded;
    for (const SceneState& state : Immortal<Scenes>().all) {
        if (state.isLoaded && state.objects.scene != kPersistentScene.handle) loaded.push_back({state.objects.scene});
    }
    return loaded;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const Scene scene : GetLoadedScenes()) {
        if (EqualsIgnoreCase(scene.name(), name)) return scene;
    }
    return {};
}

Scene SceneManager::GetActiveScene() {
    return Immortal<Scenes>().active;
}

// Answers true for the scene that is already active, but raises the event only on a real change.
bool SceneManager::SetActiveScene(Scene scene) {
    if (!scene.isLoaded() || scene == kPersistentScene) return false;
    const Scene old = std::exchange(Immortal<Scenes>().active, scene);
    if (old != scene) RaiseGuarded(activeSceneChanged(), old, scene);
    return true;
}

Scene SceneManager::GetPersistentScene() {
    return kPersistentScene;
}

void SceneManager::MoveGameObjectToScene(Ref<GameObject> root, Scene scene) {
    // An object of a template is in no valid scene and is refused here as well.
    if (root->transform()->parent() || !root->scene().IsValid() || !scene.isLoaded()) {
        throw Exception(
            Format("{0} cannot move: only the root of one scene can, and only to a loaded scene", root->name()));
    }
    if (root->scene() != scene) GameObject::Place({&root, 1}, RootsOf(scene));
}

void SceneManager::ApplyChanges() {
    // The queue is emptied first: what callbacks request meanwhile waits for the next call and
    // cannot disturb this loop. Changes run in the order of their requests, so a load can be
    // followed by its own unload.
    for (const Change& change : std::exchange(Immortal<Scenes>().changes, {})) {
        change.source ? ApplyLoad(change) : ApplyUnload(change.scene);
        change.operation->Complete();
    }
}

void SceneManager::DestroyEverything() {
    for (const Change& change : std::exchange(Immortal<Scenes>().changes, {})) {
        // A load that was still waiting has an entry in the list, which would otherwise stay
        // behind.
        if (change.source) Forget(change.scene);
    }
    for (const Scene scene : GetLoadedScenes()) DestroyObjectsOf(scene);
    DestroyObjectsOf(kPersistentScene);
    // The active scene is emptied again, since an `OnDestroy` in the persistent scene may have
    // created new roots there.
    DestroyObjectsOf(GetActiveScene());
}

// Also accepts a scene whose load is still waiting, as only a state is required. The reference
// lasts until the scene is forgotten.
RootList& RootsOf(Scene scene) {
    if (!scene.IsValid()) throw NullReference("The scene is not loaded");
    return StateOf(scene)->objects;
}

// Includes the persistent scene and those not loaded yet.
std::vector<const RootList*> AllRootLists() {
    std::vector<const RootList*> lists;
    for (const SceneState& state : Immortal<Scenes>().all) lists.push_back(&state.objects);
    return lists;
}

}  // namespace Engine
