#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace Ravo {

/// Binding key to actor; a key can be known and unbound.
using StringTransformDictionary = std::map<std::string, Engine::Ref<Engine::Transform>>;

/// The built-in binding keys; each key is the member's name.
enum class BindingID { WORLD, CAMERA, SOURCE_GROUP_CENTER, TARGET_GROUP_CENTER, SOURCE, SOURCE_ABSOLUTE };
void Describe(Engine::TypeBuilder<BindingID>& type);

/// Marks an actor whose sorting order the registry leaves alone.
class FAbsoluteBinding final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<FAbsoluteBinding>& type);
};

/// Tells one sequence which scene objects play its roles. Scripts bind actors to keys ("SOURCE", "_TARGET_0",
/// "_HOOK_2", or any name of their own) or to slots; timelines, tracks and events look them up.
class FSequenceBridge final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<FSequenceBridge>& type);

    static constexpr const char* BINDING_WORLD = "WORLD";
    /// The most keys that one call of `AddBinding` registers.
    static constexpr int kMaxAddedBindings = 1000;

    /// Slot arrays, indexed by the numbers of the relative, absolute and point slots.
    std::vector<Engine::Ref<Engine::Transform>> RelativeList;
    std::vector<Engine::Ref<Engine::Transform>> AbsoluteList;
    std::vector<Engine::Vector3> PointList;
    StringTransformDictionary BindingDict;
    bool IsInitialized() const { return mIsInitialized; }

    /// The first call moves the slots' actors to their keys; every call binds the world and the camera given.
    void InitBridge(Engine::Ref<Engine::Transform> world, Engine::Ref<Engine::Transform> camera);
    void SetBinding(const std::string& key, Engine::Ref<Engine::Transform> transform);
    /// A hook key, or any key with `autoCreate`, gets an empty object under the world when nobody bound it.
    Engine::Ref<Engine::Transform> GetBinding(const std::string& key, bool autoCreate);
    Engine::Ref<Engine::Transform> GetBinding(int referenceType, int slot, const std::string& bindingName);
    /// Registers `size` numbered keys after the highest of `prefix`; throws for more than `kMaxAddedBindings`.
    void AddBinding(const std::string& prefix, int size, bool autoCreate);
    void AddHookBinding(int size) { AddBinding("_HOOK", size, true); }
    void AddTargetBinding(int size) { AddBinding("_TARGET", size, false); }
    void AddAbsoluteTargetBinding(int size) { AddBinding("_ABSOLUTE_TARGET", size, false); }

    void SetRelative(Engine::Ref<Engine::Transform> world, Engine::Ref<Engine::Transform> camera);
    void SetRelative(int slot, Engine::Ref<Engine::Transform> transform);
    /// The string forms name a slot as its enumeration member, or as its number; others are ignored.
    void SetRelative(const std::string& slot, Engine::Ref<Engine::Transform> transform);
    Engine::Ref<Engine::Transform> GetRelative(int slot, const std::string& bindingName);
    Engine::Ref<Engine::Transform> GetRelative(const std::string& slot);
    void SetAbsolute(Engine::Ref<Engine::Transform> world, Engine::Ref<Engine::Transform> camera,
                     Engine::Ref<Engine::Transform> sourceGroupCenter,
                     Engine::Ref<Engine::Transform> targetGroupCenter);
    void SetAbsolute(int slot, Engine::Ref<Engine::Transform> transform);
    void SetAbsolute(const std::string& slot, Engine::Ref<Engine::Transform> transform);
    Engine::Ref<Engine::Transform> GetAbsolute(int slot, const std::string& bindingName);
    Engine::Ref<Engine::Transform> GetAbsolute(const std::string& slot);
    void SetPoint(int slot, Engine::Vector3 point);
    void SetPoint(const std::string& slot, Engine::Vector3 point);
    Engine::Vector3 GetPoint(int slot) const;
    Engine::Vector3 GetPoint(const std::string& slot) const;
    /// Bound actors take the sorting order, but for those placed absolutely.
    void RefreshBinding(int sortingOrder);
    /// Forgets the keys of the objects it made for them and destroys those objects.
    void Clear();

    FSequenceBridge();

private:
    Engine::Ref<Engine::Transform> mRoot;
    std::vector<int> mNewRelativeAddList;
    std::vector<Engine::Ref<Engine::GameObject>> mAutoCreateObjects;
    bool mIsInitialized = false;
};

}  // namespace Ravo
