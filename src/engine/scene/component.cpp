/*
 * Walks the components on a scene object, below it or above it with one visitor, and builds the
 * run-time typed and the scripted searches on that walk. A visitor that answers true ends the
 * whole walk, because nested `any_of` calls pass the answer up. The search bodies are written once
 * as a template and instantiated for the two classes that offer them. What a component reports
 * about itself, such as its name or transform, comes from its scene object.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"

namespace Engine {
namespace {

using Visitor = std::function<bool(Component&)>;

bool VisitOwn(const GameObject& object, const Visitor& visit) {
    return std::ranges::any_of(object.components(), [&](const auto& component) { return visit(*component); });
}

// Depth first: the object's own components, then each child's whole subtree before the next
// sibling. Testing `activeSelf` before descending lets a switched-off child hide everything below
// it.
bool VisitTree(const GameObject& object, bool includeInactive, const Visitor& visit) {
    return VisitOwn(object, visit) || std::ranges::any_of(object.transform()->children(), [&](const Transform* child) {
               const GameObject& next = *child->gameObject();
               return (includeInactive || next.activeSelf()) && VisitTree(next, includeInactive, visit);
           });
}

}  // namespace

void VisitComponents(Ref<GameObject> start, Reach reach, bool includeInactive, const Visitor& visit) {
    if (!start) return;
    switch (reach) {
        case Reach::Self: VisitOwn(*start, visit); break;
        case Reach::Children: VisitTree(*start, includeInactive, visit); break;
        case Reach::Parents:
            // Unlike the search downwards, this one tests `start` itself too. A switched-off level
            // is skipped but does not end the climb.
            for (Ref<Transform> level = start->transform(); level; level = level->parent()) {
                const GameObject& object = *level->gameObject();
                if ((includeInactive || object.activeSelf()) && VisitOwn(object, visit)) break;
            }
    }
}

template <class Self>
std::vector<Ref<Component>> ComponentSearch<Self>::GetComponents(const TypeInfo& type, Reach reach,
                                                                 bool includeInactive) const {
    std::vector<Ref<Component>> found;
    // Answering false each time keeps the walk going to its end, so the result is in visiting
    // order.
    VisitComponents(Start(), reach, includeInactive, [&](Component& each) {
        if (type.Accepts(each)) found.push_back(&each);
        return false;
    });
    return found;
}

template <class Self>
Ref<Component> ComponentSearch<Self>::GetComponent(const TypeInfo& type, Reach reach, bool includeInactive) const {
    Component* found = nullptr;
    VisitComponents(Start(), reach, includeInactive, [&](Component& each) {
        if (type.Accepts(each)) found = &each;
        return found != nullptr;
    });
    return found;
}

template <class Self>
void ComponentSearch<Self>::DescribeSearches(TypeBuilder<Self>& type) {
    using Class = const TypeInfo&;
    // Climbs the chain of base types, so the name of a base finds a component of a derived type.
    // The full and the short name both match.
    const auto byName = [](Self& self, std::string_view name) {
        Component* found = nullptr;
        VisitComponents(self.Start(), Reach::Self, true, [&](Component& each) {
            for (const TypeInfo* level = &each.GetType(); level; level = level->base) {
                if (level->name == name || level->ShortName() == name) found = &each;
            }
            return found != nullptr;
        });
        return found;
    };
    // `Defaults(false)` gives scripts the default of the typed C++ templates, not the `true` of
    // the run-time overloads.
    type.Method("GetComponent", [](Self& self, Class c) { return self.GetComponent(c); })
        .Method("GetComponent", byName)
        .Method("GetComponents", [](Self& self, Class c) { return self.GetComponents(c); })
        .Method(
            "GetComponentInChildren",
            [](Self& self, Class c, bool all) { return self.GetComponent(c, Reach::Children, all); }, Defaults(false))
        .Method(
            "GetComponentInParent",
            [](Self& self, Class c, bool all) { return self.GetComponent(c, Reach::Parents, all); }, Defaults(false))
        .Method(
            "GetComponentsInChildren",
            [](Self& self, Class c, bool all) { return self.GetComponents(c, Reach::Children, all); }, Defaults(false))
        .Method(
            "GetComponentsInParent",
            [](Self& self, Class c, bool all) { return self.GetComponents(c, Reach::Parents, all); }, Defaults(false));
}

// The template's bodies are in this source file, so other files link against these two
// instantiations. A further `Self` needs its own line here.
template class ComponentSearch<Component>;
template class ComponentSearch<GameObject>;

void Component::Describe(TypeBuilder<Component>& type) {
    type.Base<Object>().Property("gameObject", &Component::gameObject).Property("transform", &Component::transform);
    DescribeSearches(type);
}

Ref<Transform> Component::transform() const {
    return mGameObject ? mGameObject->transform() : nullptr;
}

// There is no scene object yet while the constructor runs, so the name then comes from `Object`.
const std::string& Component::name() const {
    return mGameObject ? mGameObject->name() : Object::name();
}

void Component::SetName(std::string name) {
    mGameObject->SetName(std::move(name));
}

std::shared_ptr<Asset> Component::OwningAsset() {
    return mGameObject ? mGameObject->OwningAsset() : nullptr;
}

// The object's list owns the component, so the removal has to go through it.
void Component::Dismantle() {
    if (mGameObject) mGameObject->RemoveComponent(*this);
}

}  // namespace Engine
