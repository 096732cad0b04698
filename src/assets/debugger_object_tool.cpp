/*
 * Keeps a transform and a count for each pair of big and small type, in one map shared by the
 * whole process. SetParent hangs an object under its group and counts it, and RemoveFromParent
 * destroys it and counts it off, so the two calls should come in pairs. GetParent makes the scene
 * objects on demand.
 */
#include "assets/debugger_object_tool.h"

#include "engine/core/application.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

// The count is kept apart from the scene object, so it outlives a parent that has been destroyed.
struct Group {
    Ref<Transform> parent;
    int count = 0;
};

Group& GroupOf(std::string_view bigType, std::string_view smallType) {
    return Immortal<TextMap<Group>>()[DebuggerObjectTool::GetUri(bigType, smallType)];
}

void Count(std::string_view bigType, std::string_view smallType, int change) {
    Group& group = GroupOf(bigType, smallType);
    group.count += change;
    // Without a parent only the number changes, and the name catches up at the next count after
    // one is made.
    if (group.parent) group.parent->SetName(DebuggerObjectTool::GetNameWithCount(smallType, group.count));
}

}  // namespace

std::string DebuggerObjectTool::GetUri(std::string_view bigType, std::string_view smallType) {
    return Format("{0}/{1}", bigType, smallType);
}

std::string DebuggerObjectTool::GetNameWithCount(std::string_view smallType, int count) {
    return Format("{0}({1})", smallType, count);
}

Ref<Transform> DebuggerObjectTool::GetParent(std::string_view bigType, std::string_view smallType) {
    // A reference into the map, so that the assignment below stores the new parent for later
    // calls.
    Ref<Transform>& parent = GroupOf(bigType, smallType).parent;
    if (parent) return parent;

    const std::string rootName = Format("__{0}__", bigType);
    // Found by name, since all small types of one big type share this root.
    Ref<GameObject> root = GameObject::Find(rootName);
    if (!root) root = GameObject::New(rootName);
    DontDestroyOnLoad(root);
    root->transform()->SetAsFirstSibling();

    parent = GameObject::New(std::string(smallType))->transform();
    SetChild(*parent, *root->transform());
    return parent;
}

void DebuggerObjectTool::SetParent(std::string_view bigType, std::string_view smallType, Ref<GameObject> obj) {
    try {
        SetChild(*obj->transform(), *GetParent(bigType, smallType));
    } catch (const std::exception& failure) {
        Log::Error("[SetParent]{0}->{1}->{2}", bigType, smallType, failure.what());
    }
    // Outside the try block: an object that could not be attached still counts, which keeps the
    // later RemoveFromParent in balance.
    Count(bigType, smallType, 1);
}

void DebuggerObjectTool::RemoveFromParent(std::string_view bigType, std::string_view smallType, Ref<GameObject> obj) {
    // Returns before the count as well, so outside play the number stays as it was.
    if (!Application::isPlaying) return;
    Destroy(obj);
    Count(bigType, smallType, -1);
}

void DebuggerObjectTool::SetChild(const GameObject& child, const GameObject& parent, bool selfRotation,
                                  bool selfScale) {
    SetChild(*child.transform(), *parent.transform(), selfRotation, selfScale);
}

void DebuggerObjectTool::SetChild(Transform& child, Transform& parent, bool selfRotation, bool selfScale) {
    child.SetParent(&parent);
    // Comes after the change of parent, because the local values are relative to the new one.
    ResetTransform(child, selfRotation, selfScale);
}

// The position is reset in either case; the flags let the child keep its own rotation or scale.
void DebuggerObjectTool::ResetTransform(Transform& transform, bool selfRotation, bool selfScale) {
    transform.SetLocalPosition({});
    if (!selfRotation) transform.SetLocalRotation({});
    if (!selfScale) transform.SetLocalScale(Vector3(1));
}

}  // namespace Zentho::Asset
