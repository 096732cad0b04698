/*
 * Creates scene objects, links them into scenes, switches them on and off, and takes them apart.
 * An object is built dormant and becomes live when `Place` links it under a scene or a parent.
 * Activation changes run in two steps: the flags of the whole tree are updated first, and only
 * then do the affected behaviours reconcile. Destruction marks and buries objects and components
 * instead of freeing them, so pointers held further up the stack stay usable until the frame loop
 * frees them.
 */
#include "engine/scene/game_object.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/template.h"
#include "engine/scene/walk.h"

namespace Engine {
namespace {

/// Where templates, and trees that are still being built, have their roots.
struct DormantRoots : RootList {};

using ObjectVisitor = std::function<bool(GameObject&)>;

// An inactive object cuts off its whole subtree, since nothing below it can be active.
bool VisitActive(std::span<Transform* const> trees, const ObjectVisitor& visit) {
    return std::ranges::any_of(trees, [&](const Transform* tree) {
        GameObject& object = *tree->gameObject();
        return object.activeInHierarchy() && (visit(object) || VisitActive(tree->children(), visit));
    });
}

/// Visits the active objects of all scenes until `visit` answers true.
void VisitActive(const ObjectVisitor& visit) {
    for (const RootList* scene : AllRootLists()) {
        if (VisitActive(scene->roots, visit)) return;
    }
}

}  // namespace

void GameObject::Describe(TypeBuilder<GameObject>& type) {
    type.Static("New", New, Defaults("GameObject"))
        .Static("Find", Find)
        .Static("FindWithTag", FindWithTag)
        .Static("FindGameObjectsWithTag", FindGameObjectsWithTag)
        .Field("tag", &GameObject::tag)
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Property("gameObject", &GameObject::gameObject)
        .Property("transform", &GameObject::transform)
        .Property("scene", &GameObject::scene)
        .Method("SetActive", &GameObject::SetActive)
        .Method("AddComponent", [](GameObject& self, const TypeInfo& added) { return self.AddComponent(added); })
        .Method("SendMessage", &GameObject::SendMessage, Defaults(nullptr));
    DescribeSearches(type);
}

// Goes through the dormant state, so that the object is complete before it joins the active scene.
Ref<GameObject> GameObject::New(std::string name) {
    const Ref<GameObject> object = NewDormant(std::move(name), nullptr, nullptr);
    Place({&object, 1}, RootsOf(SceneManager::GetActiveScene()));
    return object;
}

Ref<GameObject> GameObject::NewDormant(std::string name, Ref<Transform> parent, Template* owner) {
    const std::shared_ptr<GameObject> object(new GameObject);
    // The object owns itself through `mSelf` until `Dismantle` hands that reference to `Lifetime`.
    object->mSelf = object;
    object->mTemplate = owner;
    object->SetName(std::move(name));
    // The transform must be the first component: `ReplaceTransform` relies on finding it at the
    // front.
    object->mComponents.push_back(object->MakeComponent(TypeOf<Transform>()));
    object->mTransform = static_cast<Transform*>(object->mComponents.front().get());
    object->mTransform->Link(parent.get(), parent ? nullptr : &Immortal<DormantRoots>());
    return object;
}

// All roots are linked and flagged before any behaviour reconciles, so none of them meets a
// half-placed group. With a `parent`, `scene` is not used for linking.
void GameObject::Place(std::span<const Ref<GameObject>> roots, RootList& scene, Ref<Transform> parent) {
    std::vector<Behaviour*> affected;
    for (const Ref<GameObject> root : roots) {
        if (parent) root->mTransform->CheckNewParent(*parent);
        root->mTransform->Link(parent.get(), parent ? nullptr : &scene);
        root->mTransform->Refit();
        root->UpdateActiveFlags(affected);
    }
    for (Behaviour* behaviour : affected) behaviour->Reconcile();
    if (parent) parent->gameObject()->Notify(Callback::OnTransformChildrenChanged);
}

// For "/A/B", `fromRoot` skips one character, the first step is "A" and the rest is "B", so only a
// root named A is tried. Without the leading slash, A may stand at any depth.
Ref<GameObject> GameObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    const auto steps = SplitOnce(path.substr(fromRoot), '/');
    Ref<GameObject> found;
    VisitActive([&](GameObject& object) {
        if (object.name() != steps.first || (fromRoot && object.transform()->parent())) return false;
        const Ref<Transform> end = object.transform()->Find(steps.second);
        if (end && end->gameObject()->activeInHierarchy()) found = end->gameObject();
        // If the rest of the path fails or ends at an inactive object, the search goes on to the
        // next object with the first name.
        return static_cast<bool>(found);
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    const auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    VisitActive([&](GameObject& object) {
        if (object.tag == tag) found.push_back(&object);
        return false;
    });
    return found;
}

// Only the objects have to be active; a disabled behaviour on one of them is still found.
std::vector<Ref<Component>> FindObjectsOfType(const TypeInfo& type) {
    std::vector<Ref<Component>> found;
    VisitActive([&](GameObject& object) {
        std::ranges::copy(object.GetComponents(type), std::back_inserter(found));
        return false;
    });
    return found;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw Exception(Format("There is no layer {0}", layer));
    mLayer = layer;
}

Scene GameObject::scene() const {
    // The scene is known only to the list that holds the topmost transform. A dismantled object
    // has no transform and reports 0.
    return {mTransform ? mTransform->Root()->mRootList->scene : 0};
}

std::shared_ptr<Asset> GameObject::OwningAsset() {
    return mTemplate && !IsDestroyed() ? mTemplate->OwningAsset() : nullptr;
}

void GameObject::SetActive(bool active) {
    // Setting the same value does nothing. On a dying object the flag is stored without further
    // effect.
    if (std::exchange(mActiveSelf, active) == active || mDying) return;
    // Read before the refresh, whose callbacks may move or destroy the object, so the parent it
    // had at the call is the one told.
    const Ref<Transform> parent = mTransform->parent();
    RefreshActivation();
    if (parent) parent->gameObject()->Notify(Callback::OnTransformChildrenChanged);
}

void GameObject::RefreshActivation() {
    if (IsDestroyed()) return;
    std::vector<Behaviour*> affected;
    UpdateActiveFlags(affected);
    for (Behaviour* behaviour : affected) behaviour->Reconcile();
}

// An object is live if its parent is active or, for a root, if its list belongs to a scene other
// than 0. The flag must be stored before the recursion, because the children read it from here.
void GameObject::UpdateActiveFlags(std::vector<Behaviour*>& affected) {
    const Transform* parent = mTransform->mParent;
    const bool isLive = parent ? parent->gameObject()->mActiveInHierarchy : mTransform->mRootList->scene != 0;
    const bool active = isLive && mActiveSelf && !mDying;
    // Below an unchanged flag nothing can change, so the walk stops. Switching off a parent, for
    // example, does not descend into a child that was already off.
    if (std::exchange(mActiveInHierarchy, active) == active) return;

    for (const auto& component : mComponents) {
        if (Behaviour* behaviour = component->AsBehaviour()) affected.push_back(behaviour);
    }
    for (const Transform* child : mTransform->mChildren) child->gameObject()->UpdateActiveFlags(affected);
}

void GameObject::Notify(Callback callback) {
    // `mCallbacks` gathers the callbacks of every type added and is not reduced on removal, so a
    // set bit means only that a handler may exist.
    if (!mActiveInHierarchy || !(mCallbacks & BitOf(callback))) return;
    WalkChangingList(mComponents, [&](Component& component) {
        Behaviour* behaviour = component.AsBehaviour();
        // Tested for each one in turn, as an earlier callback may have disabled it.
        if (behaviour && behaviour->isActiveAndEnabled()) behaviour->Call(callback);
    });
}

void GameObject::NotifyTree(Callback callback) {
    Notify(callback);
    // Checked again after `Notify`, since a callback may have dismantled this object. Its flag is
    // then false and `mTransform` is null.
    if (!mActiveInHierarchy) return;
    WalkChangingList(mTransform->mChildren, [&](Transform& child) { child.gameObject()->NotifyTree(callback); });
}

// The casts are unchecked, so `type` must derive from `Component`. The object and type are set
// only after construction.
std::shared_ptr<Component> GameObject::MakeComponent(const TypeInfo& type) {
    auto component = std::static_pointer_cast<Component>(std::static_pointer_cast<Object>(type.create()));
    component->mGameObject = this;
    component->mType = &type;
    return component;
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.Is(TypeOf<Component>()))
        throw Exception(Format("A {0} cannot be added to an object", type.name));
    if (mDying) throw Exception(Format("A {0} cannot be added to {1}, which is being destroyed", type.name, name()));
    // An object has exactly one transform. Asking for a type that the present one already
    // satisfies returns it; asking for a more derived type replaces it.
    if (type.Is(TypeOf<Transform>())) {
        if (!type.Accepts(*mTransform)) ReplaceTransform(type);
        return mTransform;
    }

    Component* component = mComponents.emplace_back(MakeComponent(type)).get();
    // Set before `Reconcile`, so that a notification raised from there already finds the new bits.
    mCallbacks |= type.callbacks;
    if (Behaviour* behaviour = component->AsBehaviour()) behaviour->Reconcile();
    return component;
}

void GameObject::ReplaceTransform(const TypeInfo& type) {
    // The exchange keeps the transform in first place. `old` holds its own reference, so its
    // position can still be read after the burial.
    const auto old = std::static_pointer_cast<Transform>(std::exchange(mComponents.front(), MakeComponent(type)));
    Transform* const replacement = mTransform = static_cast<Transform*>(mComponents.front().get());
    replacement->TakePlaceOf(*old);
    Lifetime::Bury(old);
    replacement->SetLocalPosition(old->localPosition());
    replacement->RefitChildren();
}

bool GameObject::SendMessage(std::string_view method, const Value& argument) {
    bool received = false;
    // The list is a copy of references, so handlers may add or remove components; one that is gone
    // by its turn reads as null.
    for (const Ref<Component> component : GetComponents<Component>()) {
        if (!component) continue;
        // With an argument, a one-parameter method is preferred and one without parameters is the
        // fallback, called with an empty argument list.
        const MethodInfo* withArgument = argument.IsNone() ? nullptr : component->GetType().FindMethod(method, 1);
        const MethodInfo* handler = withArgument ? withArgument : component->GetType().FindMethod(method, 0);
        if (!handler) continue;
        // Set before the call, so a handler that fails still counts as having received the
        // message.
        received = true;
        Guarded([&] { handler->Invoke(ToValue(component), {&argument, withArgument ? 1u : 0u}); });
    }
    return received;
}

void GameObject::RemoveComponent(Component& component) {
    Behaviour* behaviour = component.AsBehaviour();
    // `BeginDestruction` may run callbacks that destroy the whole object, so `IsDestroyed` is
    // asked afterwards. The place is looked up later still, as the list may have changed.
    if ((behaviour && !behaviour->BeginDestruction()) || component.IsDestroyed()) return;
    const auto place = std::ranges::find(mComponents, &component, [](const auto& each) { return each.get(); });
    // Passes a copy of the shared pointer, which keeps the component alive when its entry is
    // erased.
    Retire(*place);
    mComponents.erase(place);
}

void GameObject::Retire(std::shared_ptr<Component> component) {
    component->MarkDestroyed();
    Lifetime::Bury(std::move(component));
}

// From the top down, so that an `OnDestroy` can still use its children, or rescue them by re-parenting.
void GameObject::Dismantle() {
    // Stops a second call that arrives while the first is still at work.
    if (std::exchange(mDying, true)) return;
    // With `mDying` set, this switches off the whole tree before anything is taken apart.
    RefreshActivation();
    for (const Ref<Behaviour> behaviour : GetComponents<Behaviour>()) {
        if (behaviour) behaviour->BeginDestruction();
    }
    // Takes the last child anew each round, because callbacks may re-parent or add children. Each
    // branch unlinks the child it handles, which lets the loop end.
    while (!mTransform->mChildren.empty()) {
        Transform& child = *mTransform->mChildren.back();
        if (child.gameObject()->mDying) {
            // Its own destruction, further up the stack, is what set this one off.
            child.Link(nullptr, &Immortal<DormantRoots>());
        } else {
            child.gameObject()->Dismantle();
        }
    }

    // Must be read before `mTransform` is cleared in the next step.
    const Ref<Transform> parent = mTransform->parent();
    std::exchange(mTransform, nullptr)->Link(nullptr, nullptr);
    // The list is emptied before its components are retired, so the object no longer offers them.
    for (auto& component : std::exchange(mComponents, {})) Retire(std::move(component));
    MarkDestroyed();
    Lifetime::Bury(std::move(mSelf));
    // Comes last, so that the parent's handlers see a child list without this object.
    if (parent) parent->gameObject()->Notify(Callback::OnTransformChildrenChanged);
}

}  // namespace Engine
