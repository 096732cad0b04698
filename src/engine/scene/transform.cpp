/*
 * Stores position, rotation and scale relative to the parent and derives the world values by going
 * up the parents. The world matrix is cached: a local change or a new parent sets mMoved on the
 * transform and on everything below, and localToWorldMatrix recomputes when it is next asked.
 * SetParent checks the move, relinks through Link, restores the world pose if wanted and then
 * notifies the objects concerned. Changes of place in the hierarchy made by Link and
 * SetSiblingIndex also raise the shared version counter.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/walk.h"

namespace Engine {
namespace {

// An axis of practically no size gives 0 instead of an infinity, which is what makes the inverse
// mappings answer zero there: (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 Reciprocal(Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) scale[axis] = std::abs(scale[axis]) < 1e-12f ? 0 : 1 / scale[axis];
    return scale;
}

}  // namespace

void Describe(TypeBuilder<Space>& type) {
    type.Value("World", Space::World).Value("Self", Space::Self);
}

void Transform::Describe(TypeBuilder<Transform>& type) {
    using T = Transform;
    // Only the three local values that make up the state are marked Stored; the other properties
    // are computed from them and from the hierarchy.
    type.Property("localPosition", &T::localPosition, &T::SetLocalPosition, Stored)
        .Property("localRotation", &T::localRotation, &T::SetLocalRotation, Stored)
        .Property("localScale", &T::localScale, &T::SetLocalScale, Stored)
        .Property("localEulerAngles", &T::localEulerAngles, &T::SetLocalEulerAngles)
        .Property("position", &T::position, &T::SetPosition)
        .Property("rotation", &T::rotation, &T::SetRotation)
        .Property("eulerAngles", &T::eulerAngles, &T::SetEulerAngles)
        .Property("lossyScale", &T::lossyScale)
        .Property("right", &T::right)
        .Property("up", &T::up)
        .Property("forward", &T::forward, &T::SetForward)
        .Property("parent", &T::parent, [](T& self, Ref<T> parent) { self.SetParent(parent); })
        .Property("root", &T::root)
        .Property("childCount", &T::childCount)
        .Method("Translate", &T::Translate, Defaults(Space::Self))
        .Method("Rotate", &T::Rotate, Defaults(Space::Self))
        .Method("LookAt", &T::LookAt, Defaults(kUp))
        .Method(
            "LookAt", [](T& self, const T& target, Vector3 up) { self.LookAt(target.position(), up); }, Defaults(kUp))
        .Method("TransformPoint", &T::TransformPoint)
        .Method("TransformVector", &T::TransformVector)
        .Method("TransformDirection", &T::TransformDirection)
        .Method("InverseTransformPoint", &T::InverseTransformPoint)
        .Method("InverseTransformVector", &T::InverseTransformVector)
        .Method("InverseTransformDirection", &T::InverseTransformDirection)
        .Method("SetParent", &T::SetParent, Defaults(true))
        .Method("IsChildOf", &T::IsChildOf)
        .Method("GetChild", &T::GetChild)
        .Method("GetChildren", &T::GetChildren)
        .Method("Find", &T::Find)
        .Method("GetSiblingIndex", &T::GetSiblingIndex)
        .Method("SetSiblingIndex", &T::SetSiblingIndex)
        .Method("SetAsFirstSibling", &T::SetAsFirstSibling)
        .Method("SetAsLastSibling", &T::SetAsLastSibling);
}

bool Transform::IsUsable(Vector3 value, std::string_view what) const {
    if (IsFinite(value)) return true;
    Log::Error("The {0} {1} is not valid for {2}", what, value, name());
    return false;
}

void Transform::SetLocalPosition(Vector3 position) {
    if (IsUsable(position, "position")) StoreLocalPosition(position);
}

void Transform::StoreLocalPosition(Vector3 position) {
    // The exchange returns the old value, so writing an equal position neither marks the subtree
    // nor raises a callback.
    if (std::exchange(mLocalPosition, position) != position) MarkMoved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Kept at unit length, because the inverse mappings use the conjugate as the inverse, which
    // holds only for unit quaternions.
    rotation = Normalized(rotation);
    if (std::exchange(mLocalRotation, rotation) != rotation) MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (IsUsable(scale, "scale") && std::exchange(mLocalScale, scale) != scale) MarkMoved();
}

void Transform::MarkMoved() {
    // A set flag means everything below is marked already, so the walk can stop. It also means
    // that several moves in a row raise one OnTransformMoved until somebody reads the matrix and
    // clears the flag.
    if (std::exchange(mMoved, true)) return;
    for (Transform* child : mChildren) child->MarkMoved();
    // The object may be absent, in which case there is nobody to tell.
    if (GameObject* object = gameObject().get()) object->Notify(Callback::OnTransformMoved);
}

Quaternion Transform::rotation() const {
    return mParent ? mParent->rotation() * mLocalRotation : mLocalRotation;
}

Vector3 Transform::lossyScale() const {
    return mParent ? mParent->lossyScale() * mLocalScale : mLocalScale;
}

void Transform::SetPosition(Vector3 position) {
    // Goes through the virtual SetLocalPosition, so the check for finite values and any override
    // apply to world positions too.
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // The parent's inverse rotation comes first: parent times local must give the wanted world
    // rotation.
    SetLocalRotation(mParent ? glm::conjugate(mParent->rotation()) * rotation : rotation);
}

void Transform::Translate(Vector3 offset, Space space) {
    // In Self space the offset is turned but not scaled: (0, 0, 1) moves one world unit forward
    // whatever the scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 degrees, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about those of the
    // world.
    SetRotation(space == Space::Self ? rotation() * Euler(degrees) : Euler(degrees) * rotation());
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (const Vector3 direction = Normalized(point - position()); direction != Vector3())
        SetRotation(LookRotation(direction, up));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // A cleared flag implies cleared flags on all ancestors, so the cache can be returned without
    // looking up. The recursion recomputes only the marked part of the chain. The returned
    // reference is to the cache, whose contents change with the first read after a move.
    if (std::exchange(mMoved, false)) {
        mLocalToWorld = TRS(mLocalPosition, mLocalRotation, mLocalScale);
        if (mParent) mLocalToWorld = mParent->localToWorldMatrix() * mLocalToWorld;
    }
    return mLocalToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    const Quaternion back = glm::conjugate(mLocalRotation);
    // Undoes the steps in reverse order: position, then rotation, then scale. Built from the parts
    // rather than by inverting the matrix, which could not be done with a zero scale.
    const Matrix4x4 fromParent = TRS({}, {}, Reciprocal(mLocalScale)) * TRS(back * -mLocalPosition, back, Vector3(1));
    return mParent ? fromParent * mParent->worldToLocalMatrix() : fromParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // The outermost parent's mapping is undone first, then each level down to this one. For a root
    // at (1, 0, 0) with scale 2 and no rotation, the world point (5, 0, 0) gives (5 - 1) / 2 = 2
    // along x.
    if (mParent) point = mParent->InverseTransformPoint(point);
    return glm::conjugate(mLocalRotation) * (point - mLocalPosition) * Reciprocal(mLocalScale);
}

Transform* Transform::Root() const {
    return mParent ? mParent->Root() : const_cast<Transform*>(this);
}

Ref<Transform> Transform::root() const {
    return Root();
}

bool Transform::IsChildOf(Ref<Transform> ancestor) const {
    // A null ancestor gives false, as the climb ends at the root without a match.
    return ancestor.get() == this || (mParent && mParent->IsChildOf(ancestor));
}

// Counts levels including its own, so a transform without children has height 1.
int Transform::Height() const {
    int below = 0;
    for (const Transform* child : mChildren) below = std::max(below, child->Height());
    return below + 1;
}

void Transform::CheckNewParent(const Transform& parent) const {
    const auto refuse = [&](std::string_view reason) {
        throw Exception(Format("{0} cannot become a child of {1}: {2}", name(), parent.name(), reason));
    };
    // Starts with the height of the moved subtree and adds one for each level from the new parent
    // up to its root. A subtree of height 3 under a child of a root gives 3 + 2 = 5; exactly
    // kMaxDepth is still allowed. The same climb finds a cycle, including a transform given as its
    // own parent.
    int depth = Height();
    for (const Transform* level = &parent; level; level = level->mParent, ++depth) {
        if (level == this) refuse("it would be its own descendant");
    }
    if (depth > kMaxDepth) refuse("the hierarchy would be too deep");
    if (parent.gameObject()->mDying) refuse("that is being destroyed");
    if (parent.gameObject()->mTemplate) refuse("that is part of a template");
}

void Transform::SetParent(Ref<Transform> parent, bool worldPositionStays) {
    GameObject& object = *gameObject();
    Transform* const newParent = parent.get();
    Transform* const oldParent = mParent;
    if (newParent == oldParent || object.mDying) return;
    if (object.mTemplate) throw Exception(Format("{0} is part of a template and cannot be re-parented", name()));
    // Throws before anything has changed, so a refused move leaves the hierarchy as it was.
    if (newParent) CheckNewParent(*newParent);

    // Read before Link, since afterwards they would be computed through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // Only a root has a root list, so a transform that loses its parent takes the list of its
    // former root and stays in the same scene.
    Link(newParent, newParent ? nullptr : Root()->mRootList);
    if (worldPositionStays) {
        SetRotation(worldRotation);
        // A world scale of 6 under a parent of scale 2 becomes a local 3. On an axis where the
        // parent has zero scale the result is 0.
        SetLocalScale(newParent ? worldScale * Reciprocal(newParent->lossyScale()) : worldScale);
    }
    // Taken before anybody is called, since a callback may destroy either parent.
    const Ref<GameObject> parents[] = {oldParent ? oldParent->gameObject() : nullptr,
                                       newParent ? newParent->gameObject() : nullptr};
    Refit();
    // The position comes after Refit, which a derived class may use to place itself by the new
    // parent, so that the wanted world position has the last word.
    if (worldPositionStays) SetPosition(worldPosition);

    object.RefreshActivation();
    object.NotifyTree(Callback::OnTransformParentChanged);
    for (const Ref<GameObject> each : parents) {
        if (each) each->Notify(Callback::OnTransformChildrenChanged);
    }
}

void Transform::Link(Transform* parent, RootList* rootList) {
    // Must run while the old parent and root list are still set, because Siblings() chooses the
    // list by them.
    if (mParent || mRootList) {
        // From the back, where the short-lived ones are.
        std::vector<Transform*>& siblings = Siblings();
        // The base of a reverse iterator lies one past its element, hence the extra step: for B in
        // [A, B, C] the plain base is C, and that of the next one is B. The transform must be in
        // the list.
        siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
    }
    mParent = parent;
    mRootList = rootList;
    if (mParent || mRootList) Siblings().push_back(this);
    ++sHierarchyVersion;
    MarkMoved();
}

void Transform::TakePlaceOf(Transform& old) {
    // Swaps the pointer in place, which keeps the sibling index. It has to come before old gives
    // up its parent and root list, as Siblings() reads them.
    std::ranges::replace(old.Siblings(), &old, this);
    mParent = std::exchange(old.mParent, nullptr);
    mRootList = std::exchange(old.mRootList, nullptr);
    mChildren = std::exchange(old.mChildren, {});
    for (Transform* child : mChildren) child->mParent = this;
    mLocalPosition = old.mLocalPosition;
    mLocalRotation = old.mLocalRotation;
    mLocalScale = old.mLocalScale;
    // Matrix and flag move together, so a cached matrix stays usable and the children's flags
    // still agree with it.
    mLocalToWorld = old.mLocalToWorld;
    mMoved = old.mMoved;
    TakeIdentityOf(old);
}

void Transform::RefitChildren() {
    // A Refit that moves a child raises OnTransformMoved, and whoever receives it may change
    // mChildren during the walk.
    WalkChangingList(mChildren, [](Transform& child) { child.Refit(); });
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw Exception(Format("{0} has no child {1}", name(), index));
    return mChildren[index];
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    const auto [first, rest] = SplitOnce(path, '/');
    for (const Transform* child : mChildren) {
        if (child->name() != first) continue;
        // For "Arm/Hand" the child Arm is asked for "Hand", and the child Hand for "", which is
        // itself. If one Arm has no Hand, the next child named Arm is tried.
        if (const Ref<Transform> found = child->Find(rest)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // Answered before Siblings() is used, which needs a parent or a root list.
    if (IsDestroyed()) return 0;
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
    if (IsDestroyed()) return;
    std::vector<Transform*>& siblings = Siblings();
    if (index < 0 || index >= std::ssize(siblings)) index = static_cast<int>(siblings.size()) - 1;
    // Being there already raises neither the version nor a callback.
    if (siblings[index] == this) return;
    std::erase(siblings, this);
    // The index is the final place, counted after the removal: moving A to 2 in [A, B, C] leaves
    // [B, C] and then gives [B, C, A]. The last index is thus still a valid place to insert.
    siblings.insert(siblings.begin() + index, this);
    ++sHierarchyVersion;
    if (mParent) mParent->gameObject()->Notify(Callback::OnTransformChildrenChanged);
}

void Transform::Dismantle() {
    // Only logs, so the links to parent, siblings and children stay intact.
    Log::Error("The transform of {0} cannot be destroyed without its object", name());
}

}  // namespace Engine
