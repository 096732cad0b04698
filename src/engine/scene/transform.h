#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/object_pool.h"
#include "engine/scene/component.h"

namespace Engine {

enum class Space { World, Self };
void Describe(TypeBuilder<Space>& type);

/// The objects without a parent, of one scene or of none.
struct RootList {
    std::vector<Transform*> roots;
    /// The scene's handle; 0 for trees that are in no scene and so never active.
    int scene = 0;
};

/// A scene object's place in the hierarchy and in space. A position or scale that is not finite is refused with an
/// error line. Along an axis scaled to zero, every world point maps to local zero.
class Transform : public Component {
public:
    /// Transforms come from the engine's pool: those of objects made together share pages, as a walk over their
    /// actors finds them.
    template <class T>
    static std::shared_ptr<T> MakeShared() {
        return MakePooled<T>();
    }
    static void Describe(TypeBuilder<Transform>& type);

    /// Trees are walked recursively, so their height has a limit.
    static constexpr int kMaxDepth = 256;

    Vector3 localPosition() const { return mLocalPosition; }
    Quaternion localRotation() const { return mLocalRotation; }
    Vector3 localEulerAngles() const { return EulerAngles(mLocalRotation); }
    Vector3 localScale() const { return mLocalScale; }
    virtual void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const { return localToWorldMatrix()[3]; }
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    /// The product of the scales from the root down; exact unless a turned child is stretched.
    Vector3 lossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }

    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 forward() const { return rotation() * kForward; }
    void SetForward(Vector3 direction) { SetRotation(LookRotation(direction)); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 degrees, Space space = Space::Self);
    /// Keeps the rotation when `point` is its own position.
    void LookAt(Vector3 point, Vector3 up = kUp);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const { return MultiplyPoint(localToWorldMatrix(), point); }
    Vector3 TransformVector(Vector3 vector) const { return MultiplyVector(localToWorldMatrix(), vector); }
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const { return MultiplyVector(worldToLocalMatrix(), vector); }
    Vector3 InverseTransformDirection(Vector3 direction) const { return glm::conjugate(rotation()) * direction; }

    Ref<Transform> parent() const { return mParent; }
    Ref<Transform> root() const;
    /// Becomes the last child of `parent`, or a root of its scene. Does nothing while it is being destroyed. Throws for
    /// a parent that is its own descendant or is being destroyed, and when either of the two is part of a template.
    void SetParent(Ref<Transform> parent, bool worldPositionStays = true);
    /// Whether it is `ancestor` or lies below it.
    bool IsChildOf(Ref<Transform> ancestor) const;

    int childCount() const { return static_cast<int>(mChildren.size()); }
    /// Throws for an index that is out of range.
    Ref<Transform> GetChild(int index) const;
    /// A view for code that calls nobody while it looks.
    std::span<Transform* const> children() const { return mChildren; }
    /// A copy, for code that changes the hierarchy or calls out as it goes.
    std::vector<Ref<Transform>> GetChildren() const { return {mChildren.begin(), mChildren.end()}; }
    /// The child of that name, or the descendant at a path such as "Arm/Hand"; itself for "". Active or not.
    Ref<Transform> Find(std::string_view path) const;

    /// Changes whenever any object anywhere comes, goes or takes another place in the hierarchy.
    static unsigned hierarchyVersion() { return sHierarchyVersion; }

    int GetSiblingIndex() const;
    /// An index that is out of range, on either side, means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

protected:
    void Dismantle() override;
    /// Logs why when it answers false.
    bool IsUsable(Vector3 value, std::string_view what) const;
    void StoreLocalPosition(Vector3 position);
    /// Tells the children that the rectangle they are anchored in has changed.
    void RefitChildren();

private:
    friend class GameObject;

    /// Follows a change of parent, or of the parent's rectangle.
    virtual void Refit() {}

    void MarkMoved();
    void CheckNewParent(const Transform& parent) const;
    int Height() const;
    Transform* Root() const;
    std::vector<Transform*>& Siblings() const { return mParent ? mParent->mChildren : mRootList->roots; }
    /// Moves it in the hierarchy without telling anybody. Exactly one of the two is given, or none to take it out.
    void Link(Transform* parent, RootList* rootList);
    void TakePlaceOf(Transform& old);

    static inline unsigned sHierarchyVersion = 0;

    // A move writes the local values and reads the flag and the parent: they share two cache lines.
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale{1};
    /// When set, it is set on everything below as well.
    mutable bool mMoved = true;

    Transform* mParent = nullptr;
    RootList* mRootList = nullptr;
    std::vector<Transform*> mChildren;

    mutable Matrix4x4 mLocalToWorld;
};

}  // namespace Engine
