#include "foundation/game_object_extensions.h"

#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "foundation/engine_extensions.h"
#include "foundation/transform_ext.h"

namespace Zentho::Base::Extensions::GameObjectExtensions {
namespace {

using Engine::GameObject;

constexpr int kMaxRootDistance = 31;

/// By name, so that the foundation need not link what it only asks about.
bool HasComponentNamed(GameObject& object, std::string_view name) {
    const Engine::TypeInfo* type = Engine::FindType(name);
    return type && object.GetComponent(*type);
}

Object Attach(Object parent, Object child, int layer) {
    if (!parent || !child) return child;
    child->transform()->SetParent(parent->transform(), false);
    Utilities::EngineExtensions::Reset(*child->transform());
    if (layer == kParentLayer) layer = parent->layer();
    if (layer >= 0 && layer < GameObject::kLayerCount) child->SetLayer(layer);
    return child;
}

}  // namespace

bool HasRigidbody(GameObject& gobj) {
    return HasComponentNamed(gobj, "Engine.Rigidbody");
}

bool HasAnimation(GameObject& gobj) {
    return HasComponentNamed(gobj, "Engine.Animation");
}

void SetActiveSafely(Object self, bool active) {
    if (self->activeSelf() != active) self->SetActive(active);
}

void SetLayer(GameObject& go, int layer) {
    go.SetLayer(layer);
    TransformExt::SetChildLayer(*go.transform(), layer);
}

Node GetChildTransform(Engine::Transform& root, std::string_view childName) {
    if (root.name() == childName) return &root;
    if (root.childCount() == 0) return nullptr;
    if (const Node direct = root.Find(childName)) return direct;
    for (Engine::Transform* child : root.children()) {
        if (const Node deeper = GetChildTransform(*child, childName)) return deeper;
    }
    return nullptr;
}

Node GetTransformRoot(Engine::Component& monoCom) {
    Node node = monoCom.transform();
    for (int distance = 0; distance < kMaxRootDistance && node->parent(); ++distance) node = node->parent();
    return node->parent() ? nullptr : node;
}

Object FindCom(Object UIcomponent, std::string_view childComponentName) {
    if (!UIcomponent) {
        Engine::Log::Warning("the gameobject is null");
        return nullptr;
    }
    const Node child = UIcomponent->transform()->Find(childComponentName);
    return child ? child->gameObject() : nullptr;
}

Object AddChild(Object parent, int layer) {
    return Attach(parent, GameObject::New(), layer);
}

Object AddChild(Object parent, GameObject& prefab, int layer) {
    return Attach(parent, Engine::Instantiate(Object(&prefab)), layer);
}

Object AddChild(GameObject& parent, GameObject& prefab, float localX, float localY, float localZ) {
    const Object clone = AddChild(&parent, prefab);
    clone->transform()->SetLocalPosition({localX, localY, localZ});
    SetLayer(*clone, parent.layer());
    return clone;
}

Object AddPoolChild(Object parent, Object child, float localX, float localY, float localZ) {
    if (!parent || !child) {
        Engine::Log::Info("AddCachedChild Failed");
        return nullptr;
    }
    Attach(parent, child, kParentLayer)->transform()->SetLocalPosition({localX, localY, localZ});
    return child;
}

void ReparentTransform(Node parent, Node child, int index) {
    if (!parent || !child) return;
    child->SetParent(parent);
    child->SetLocalPosition({});
    child->SetSiblingIndex(index);
}

void RemoveChildren(Object go) {
    if (go) RemoveChildren(go->transform());
}

void RemoveChildren(Node t) {
    if (t) TransformExt::DestroyChildren(*t);
}

}  // namespace Zentho::Base::Extensions::GameObjectExtensions
