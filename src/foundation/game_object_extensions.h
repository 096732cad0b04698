#pragma once

#include <string_view>

#include "engine/scene/game_object.h"

/// Short forms for scene objects. What is taken by `Ref` may be none, unless a function says otherwise.
namespace Zentho::Base::Extensions::GameObjectExtensions {

using Object = Engine::Ref<Engine::GameObject>;
using Node = Engine::Ref<Engine::Transform>;

/// As the layer of a new child. Any other value outside 0 to 31 leaves the child's layer alone.
inline constexpr int kParentLayer = -1;

bool HasRigidbody(Engine::GameObject& gobj);
bool HasAnimation(Engine::GameObject& gobj);

/// Throws for none.
void SetActiveSafely(Object self, bool active);

/// Both set the layer of the object and of all below it.
void SetLayer(Engine::GameObject& go, int layer);
inline void SetGameObjectLayer(Engine::GameObject& self, int layer) {
    SetLayer(self, layer);
}

/// `root` itself, or a descendant by name or path. A direct child wins over anything deeper.
Node GetChildTransform(Engine::Transform& root, std::string_view childName);
/// The top of the hierarchy; none when that is more than 31 levels up.
Node GetTransformRoot(Engine::Component& monoCom);

/// The object at a path below `UIcomponent`. Warns when that is none.
Object FindCom(Object UIcomponent, std::string_view childComponentName);
template <class T>
Engine::Ref<T> FindScript(Object UIcomponent, std::string_view childComponentName) {
    const Object child = UIcomponent ? FindCom(UIcomponent, childComponentName) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}
template <class T>
Engine::Ref<T> GetMissingComponent(Engine::GameObject& go) {
    return go.GetOrAddComponent<T>();
}

/// A new object exactly on its parent.
Object AddChild(Object parent, int layer = kParentLayer);
inline Object AddChild(Object parent, bool /*undo*/, int layer = kParentLayer) {
    return AddChild(parent, layer);
}
/// The same with a clone of `prefab`. The layer is set on the clone's own object only.
Object AddChild(Object parent, Engine::GameObject& prefab, int layer = kParentLayer);
/// All of the clone gets the parent's layer.
Object AddChild(Engine::GameObject& parent, Engine::GameObject& prefab, float localX, float localY, float localZ);
/// Moves an object that exists already, and answers it; none, and a log line, when either is missing.
Object AddPoolChild(Object parent, Object child, float localX, float localY, float localZ);
/// Keeps the child's rotation and scale in the world. A negative `index` means last.
void ReparentTransform(Node parent, Node child, int index);

void RemoveChildren(Object go);
void RemoveChildren(Node t);

/// `holder` is an object or one of its components.
template <class T, class Holder>
void RemoveComponent(Holder& holder) {
    Engine::Destroy(holder.template GetComponent<T>());
}
template <class T, class Holder>
void RemoveAllComponent(Holder& holder) {
    for (const Engine::Ref<T> component : holder.template GetComponents<T>()) Engine::Destroy(component);
}

}  // namespace Zentho::Base::Extensions::GameObjectExtensions
