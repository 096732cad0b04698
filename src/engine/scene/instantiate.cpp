/*
 * Copies object trees and assets in two passes. The first builds a counterpart for each object and
 * component of a tree and records the pairs in a map; the second copies the stored properties and
 * uses that map to turn references to originals into references to clones. The clones stay dormant
 * meanwhile, so they can be named and posed before `GameObject::Place` wakes them. An asset needs
 * only the copying of properties, with no tree and no placement.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "engine/core/format.h"

namespace Engine {
namespace {

/// Records can be made to contain themselves.
constexpr int kMaxRecordDepth = 64;

// Good for one job: the map, the list and the depth are not reset between uses.
class Cloner {
public:
    Ref<GameObject> BuildTree(const GameObject& original, Ref<Transform> parent) {
        const Ref<GameObject> clone = GameObject::NewDormant(original.name(), parent, nullptr);
        clone->tag = original.tag;
        clone->SetLayer(original.layer());
        clone->SetActive(original.activeSelf());
        // Objects are entered as well as components, since a property can refer to either.
        mClones[original.gameObject()] = clone;
        for (const auto& component : original.components()) {
            mClones[component] = clone->AddComponent(component->GetType());
            mOriginals.push_back(component);
        }
        for (const Transform* child : original.transform()->children())
            BuildTree(*child->gameObject(), clone->transform());
        return clone;
    }

    /// Once all trees are built.
    void FillComponents() {
        // A property may refer to a component further down or in another tree, so the map must be
        // complete before the first value is copied.
        for (const Ref<Component> original : mOriginals)
            CopyStored(original->GetType(), ToValue(original), ToValue(mClones[original]));
    }

    // Nested records come back here through `Copy`, so the depth counts the nesting: level 64
    // still passes, level 65 throws.
    Value CopyInstance(const TypeInfo& type, const Value& original) {
        if (++mDepth > kMaxRecordDepth) throw Exception(Format("A {0} contains itself", type.name));
        Value copy = type.NewInstance();
        CopyStored(type, original, copy);
        --mDepth;
        return copy;
    }

private:
    void CopyStored(const TypeInfo& type, const Value& from, const Value& to) {
        for (const PropertyInfo* property : type.StoredProperties()) property->Set(to, Copy(property->Get(from)));
    }

    Value Copy(const Value& value) {
        if (const auto* object = value.If<Ref<Object>>()) {
            const auto clone = mClones.find(*object);
            // A reference that leads out of the cloned trees has no entry and stays as it is,
            // which is how assets come to be shared.
            return clone == mClones.end() ? value : ToValue(clone->second);
        }
        if (const auto* record = value.If<Value::Record>()) {
            // A record that cannot be created, or that stores no properties, would lose its
            // content in a new instance, so its value is passed on.
            const bool isCopied = record->type->create && !record->type->StoredProperties().empty();
            return isCopied ? CopyInstance(*record->type, value) : value;
        }
        if (const auto* list = value.If<Value::List>()) {
            Value::List copies;
            for (const Value& element : *list) copies.push_back(Copy(element));
            return Value(std::move(copies));
        }
        if (const auto* map = value.If<Value::Map>()) {
            Value::Map copies;
            for (const auto& [key, element] : *map) copies.emplace_back(Copy(key), Copy(element));
            return Value(std::move(copies));
        }
        return value;
    }

    std::unordered_map<Ref<Object>, Ref<Object>> mClones;
    /// Parents before their children, so that a rectangle is set when those inside it are.
    std::vector<Ref<Component>> mOriginals;
    int mDepth = 0;
};

/// Sets the pose that `transform` must have below `placement.parent`, while it is still a root.
void Pose(Transform& transform, const Placement& placement) {
    const Transform* parent = placement.parent.get();
    if (const auto& position = placement.position)
        transform.SetLocalPosition(parent ? parent->InverseTransformPoint(*position) : *position);
    // The conjugate undoes the parent's turn: below a parent turned by 30 degrees, a wanted 90
    // degrees about the same axis becomes a local 60.
    if (const auto& rotation = placement.rotation)
        transform.SetLocalRotation(parent ? glm::conjugate(parent->rotation()) * *rotation : *rotation);
}

}  // namespace

std::vector<Ref<GameObject>> CloneDormant(std::span<const Ref<GameObject>> roots) {
    Cloner cloner;
    std::vector<Ref<GameObject>> clones;
    try {
        for (const Ref<GameObject> root : roots) clones.push_back(cloner.BuildTree(*root, nullptr));
        // Runs after the last tree is built, so that references between the trees are redirected
        // too.
        cloner.FillComponents();
    } catch (const std::exception&) {
        for (const Ref<GameObject> clone : clones) DestroyImmediate(clone);
        throw;
    }
    return clones;
}

Held<Object> InstantiateObject(Ref<Object> original, const Placement& placement) {
    const std::string name = original->name() + "(Clone)";
    if (original.As<Asset>()) {
        const Held<Object> copy = Cloner().CopyInstance(DynamicTypeOf(*original), ToValue(original)).AsObject();
        copy->SetName(name);
        return copy;
    }

    const Ref<Component> component = original.As<Component>();
    const Ref<GameObject> source = component ? component->gameObject() : original.As<GameObject>();
    const Ref<GameObject> clone = CloneDormant({&source, 1}).front();
    clone->SetName(name);

    Ref<Object> result = clone;
    for (size_t index = 0; index < source->components().size(); ++index) {
        // `BuildTree` adds components in the order of the original, so equal indices belong
        // together. Without a component nothing matches, and the result stays the object.
        if (component == source->components()[index].get()) result = clone->components()[index];
    }
    try {
        // Comes before `Place`, so that callbacks run on waking already find the pose.
        Pose(*clone->transform(), placement);
        GameObject::Place({&clone, 1}, RootsOf(SceneManager::GetActiveScene()), placement.parent);
    } catch (const std::exception&) {
        DestroyImmediate(clone);
        throw;
    }
    // A rectangle's place also depends on its anchors, which it has only now.
    if (clone && placement.parent && placement.position) clone->transform()->SetPosition(*placement.position);
    return result;
}

}  // namespace Engine
