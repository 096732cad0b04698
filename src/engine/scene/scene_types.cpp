/*
 * Makes the scene types known to the reflection registry and adds static functions to Object that
 * create, find and destroy objects. Small wrappers stand in where the plain function needs a check
 * or an options struct.
 */
#include "engine/scene/scene_types.h"

#include "engine/core/content_guard.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

/// `Destroy`, as scripts may ask for it: what belongs to content is refused, as `DestroyImmediate` refuses it.
void DestroyUnlessContent(Ref<Object> object, float delay) {
    // A null object is passed over silently, before the content check dereferences it.
    if (object && !RefuseToDestroyContent(*object)) Destroy(object, delay);
}

Held<Object> InstantiateUnder(Ref<Object> original, Ref<Transform> parent) {
    return InstantiateObject(original, {.parent = parent});
}

Held<Object> InstantiateAt(Ref<Object> original, Vector3 position, Quaternion rotation, Ref<Transform> parent) {
    return InstantiateObject(original, {parent, position, rotation});
}

}  // namespace

void RegisterSceneTypes() {
    // GameObject stands for the whole set: once it is found, a repeated call changes nothing, so
    // Object gets its statics just once.
    if (FindType(TypeOf<GameObject>().name)) return;
    RegisterCoreTypes();
    RegisterTypes<GameObject, Component, Behaviour, Transform, RectTransform, RectTransform::Axis, Space, Coroutine,
                  Scene, SceneManager, LoadSceneMode>();
    Extend<Object>()
        .Static("Destroy", DestroyUnlessContent, Defaults(0))
        .Static("DontDestroyOnLoad", DontDestroyOnLoad)
        .Static("FindObjectsOfType", FindObjectsOfType)
        .Static("Instantiate", InstantiateUnder, Defaults(nullptr))
        .Static("Instantiate", InstantiateAt, Defaults(nullptr));
}

}  // namespace Engine
