/*
 * Resolves the roles of a sequence to scene objects through two stores: slot lists indexed by
 * enumeration number, and a dictionary from key to actor. A lookup that carries a binding name
 * goes to the dictionary, and one without a name goes to the slots. The first InitBridge moves the
 * slots' actors into the dictionary, so actors set by slot belong before it. Lookups can also
 * write: they register unknown keys and make empty objects for hooks. Objects made for keys are
 * remembered in a list, by which Clear and RefreshBinding tell them from actors that scripts
 * supplied.
 */
#include "sequencer/bridge.h"

#include <algorithm>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"

namespace Ravo {

using namespace Engine;

namespace {

// The order must match the members of BindingID, because Describe turns each index into the member
// of that number. InitBridge and RefreshBinding use the same list to keep these keys known even
// while unbound.
constexpr std::string_view kBindingIds[] = {"WORLD",  "CAMERA",         "SOURCE_GROUP_CENTER", "TARGET_GROUP_CENTER",
                                            "SOURCE", "SOURCE_ABSOLUTE"};

// Hook numbers lie in two separate ranges, so a single comparison from HOOK to HOOK_99 could also
// take in slots that are not hooks.
bool IsHookSlot(int slot) {
    return (slot >= HOOK && slot <= HOOK_9) || (slot >= HOOK_10 && slot <= HOOK_99);
}

/// The slot that `name` gives as a member of the enumeration, or as a number.
template <class Enumeration, class Parse>
std::optional<int> SlotNamed(const std::string& name, Parse parse) {
    // The member name is tried first, then the text as a number. The number is not checked against
    // any list here; each setter and getter deals with its own range.
    if (Enumeration slot; parse(name, &slot)) return static_cast<int>(slot);
    return ParseInteger<int>(name);
}

std::optional<int> RelativeSlot(const std::string& name) {
    return SlotNamed<PRelativeBinding>(name, PRelativeBinding_Parse);
}

std::optional<int> AbsoluteSlot(const std::string& name) {
    return SlotNamed<PAbsoluteBinding>(name, PAbsoluteBinding_Parse);
}

std::optional<int> PointSlot(const std::string& name) {
    return SlotNamed<PPointBinding>(name, PPointBinding_Parse);
}

// The local position and rotation are reset after parenting, so the new object sits exactly on its
// parent and an event placed on it starts from the parent's own pose.
Ref<Transform> NewPlace(const std::string& name, Ref<Transform> parent) {
    auto object = GameObject::New(name);
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition(Vector3(0));
    object->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    return object->transform();
}

}  // namespace

void Describe(TypeBuilder<BindingID>& type) {
    for (size_t i = 0; i < std::size(kBindingIds); ++i) type.Value(kBindingIds[i], static_cast<BindingID>(i));
}

void FAbsoluteBinding::Describe(TypeBuilder<FAbsoluteBinding>&) {}

// Overloaded methods share one script name, and the argument types listed in Overload pick the C++
// function for each entry. A new overload needs its own entry here before scripts can reach it.
void FSequenceBridge::Describe(TypeBuilder<FSequenceBridge>& type) {
    using T = FSequenceBridge;
    using Slot = Ref<Transform>;
    type.Field("RelativeList", &T::RelativeList, Stored)
        .Field("AbsoluteList", &T::AbsoluteList, Stored)
        .Field("PointList", &T::PointList, Stored)
        .StaticProperty(
            "BINDING_WORLD", +[] { return std::string(BINDING_WORLD); })
        .Field("BindingDict", &T::BindingDict, Stored)
        .Property("IsInitialized", &T::IsInitialized)
        .Method("InitBridge", &T::InitBridge)
        .Method("SetBinding", &T::SetBinding)
        .Method("GetBinding", Overload<const std::string&, bool>(&T::GetBinding))
        .Method("GetBinding", Overload<int, int, const std::string&>(&T::GetBinding))
        .Method("AddBinding", &T::AddBinding)
        .Method("AddHookBinding", &T::AddHookBinding)
        .Method("AddTargetBinding", &T::AddTargetBinding)
        .Method("AddAbsoluteTargetBinding", &T::AddAbsoluteTargetBinding)
        .Method("SetRelative", Overload<Slot, Slot>(&T::SetRelative))
        .Method("SetRelative", Overload<int, Slot>(&T::SetRelative))
        .Method("SetRelative", Overload<const std::string&, Slot>(&T::SetRelative))
        .Method("GetRelative", Overload<int, const std::string&>(&T::GetRelative))
        .Method("GetRelative", Overload<const std::string&>(&T::GetRelative))
        .Method("SetAbsolute", Overload<Slot, Slot, Slot, Slot>(&T::SetAbsolute))
        .Method("SetAbsolute", Overload<int, Slot>(&T::SetAbsolute))
        .Method("SetAbsolute", Overload<const std::string&, Slot>(&T::SetAbsolute))
        .Method("GetAbsolute", Overload<int, const std::string&>(&T::GetAbsolute))
        .Method("GetAbsolute", Overload<const std::string&>(&T::GetAbsolute))
        .Method("SetPoint", Overload<int, Vector3>(&T::SetPoint))
        .Method("SetPoint", Overload<const std::string&, Vector3>(&T::SetPoint))
        .Method("GetPoint", Overload<int>(&T::GetPoint))
        .Method("GetPoint", Overload<const std::string&>(&T::GetPoint))
        .Method("RefreshBinding", &T::RefreshBinding)
        .Method("Clear", &T::Clear);
}

FSequenceBridge::FSequenceBridge() {
    // A registry made at run time has a slot for every member of the slot enumerations.
    RelativeList.resize(PRelativeBinding_ARRAYSIZE);
    // The generated ARRAYSIZE constants are the highest member number plus one, so a member's
    // number is directly a valid index, and gaps in the numbering simply leave unused entries.
    AbsoluteList.resize(PAbsoluteBinding_ARRAYSIZE);
    PointList.resize(PPointBinding_ARRAYSIZE, Vector3(0));
}

void FSequenceBridge::InitBridge(Ref<Transform> world, Ref<Transform> camera) {
    if (!mIsInitialized) {
        // try_emplace adds only the missing keys, so a binding that the dictionary already holds
        // survives.
        for (const auto key : kBindingIds) BindingDict.try_emplace(std::string(key));
        for (size_t i = 0; i < RelativeList.size(); ++i) {
            if (!RelativeList[i]) continue;
            // A slot's actor replaces whatever its key was bound to. The absolute slots are moved
            // after the relative ones, so they win if both yield the same key. Emptying the slot
            // leaves the dictionary as the one holder of the actor.
            const auto key = FProtoHelper::GetBindingName(RELATIVE, static_cast<int>(i), 0, 0);
            if (!key.empty()) BindingDict[key] = RelativeList[i];
            RelativeList[i] = nullptr;
        }
        for (size_t i = 0; i < AbsoluteList.size(); ++i) {
            if (!AbsoluteList[i]) continue;
            const auto key = FProtoHelper::GetBindingName(ABSOLUTE, 0, static_cast<int>(i), 0);
            if (!key.empty()) BindingDict[key] = AbsoluteList[i];
            AbsoluteList[i] = nullptr;
        }
        mNewRelativeAddList.clear();
        // The root is read only after the slots have moved, since the world may have come from one
        // of them. If no world is bound, this yields null and registers nothing new.
        mRoot = GetBinding(BINDING_WORLD, false);
        mIsInitialized = true;
    }
    // A null argument keeps the current binding, so a later call can replace the camera alone.
    // SetBinding also updates mRoot for the world.
    if (world) SetBinding(BINDING_WORLD, world);
    if (camera) SetBinding("CAMERA", camera);
}

// A null transform leaves the key known but unbound. Rebinding the world changes the parent only
// of objects made afterwards; those already made stay where they are.
void FSequenceBridge::SetBinding(const std::string& key, Ref<Transform> transform) {
    BindingDict[key] = transform;
    if (key == BINDING_WORLD) mRoot = transform;
}

Ref<Transform> FSequenceBridge::GetBinding(const std::string& key, bool autoCreate) {
    if (key.empty()) return nullptr;
    const auto found = BindingDict.find(key);
    if (found != BindingDict.end() && found->second) return found->second;
    // Reached both for unknown keys and for known keys without an actor. Hook keys get an object
    // even when autoCreate is false. Recording the object is what lets Clear destroy it later.
    if (autoCreate || key.starts_with("_HOOK")) {
        auto place = NewPlace(key, mRoot);
        mAutoCreateObjects.push_back(place->gameObject());
        BindingDict[key] = place;
        return place;
    }
    // A failed lookup still registers the key, so the dictionary also lists the roles that were
    // asked for and not filled.
    BindingDict[key] = nullptr;
    return nullptr;
}

// The name outranks the slot, and the reference type matters only when the name is empty. A type
// that is neither relative nor absolute gives null.
Ref<Transform> FSequenceBridge::GetBinding(int referenceType, int slot, const std::string& bindingName) {
    if (!bindingName.empty()) return GetBinding(bindingName, false);
    if (referenceType == RELATIVE) return GetRelative(slot, "");
    if (referenceType == ABSOLUTE) return GetAbsolute(slot, "");
    return nullptr;
}

void FSequenceBridge::AddBinding(const std::string& prefix, int size, bool autoCreate) {
    // Each key may make an object: a script's slip must not fill the memory.
    if (size > kMaxAddedBindings)
        throw std::out_of_range(
            fmt::format("{} binding keys at once are more than the {} allowed", size, kMaxAddedBindings));
    // Starting at -1 makes the first number 0 when no key matches. With "_TARGET_0" and
    // "_TARGET_1" present and a size of 2, the highest is 1 and the new numbers are 2 and 3. Gaps
    // below the highest are not filled.
    int highest = -1;
    for (const auto& [key, _] : BindingDict) {
        if (!key.starts_with(prefix) || key.find('@') != std::string::npos) continue;
        const auto cut = key.rfind('_');
        int number = 0;
        if (cut != std::string::npos) {
            // Only the part after the last underscore counts as the number; a key without an
            // underscore counts as 0. A tail that is not a number throws here, before the loop
            // below has registered anything.
            const auto parsed = ParseInteger<int>(std::string_view(key).substr(cut + 1));
            if (!parsed) throw std::invalid_argument("binding key " + key + " does not end in a number");
            number = *parsed;
        }
        highest = std::max(highest, number);
    }
    for (int i = 0; i < size; ++i) GetBinding(FProtoHelper::GetBindingName(prefix, highest + 1 + i, -1), autoCreate);
}

void FSequenceBridge::SetRelative(Ref<Transform> world, Ref<Transform> camera) {
    // Keys and slots parent their objects differently: GetBinding uses mRoot, while GetRelative
    // uses the WORLD slot. Both are therefore set here.
    mRoot = world;
    SetRelative(WORLD, world);
    SetRelative(CAMERA, camera);
}

void FSequenceBridge::SetRelative(int slot, Ref<Transform> transform) {
    // A null transform is ignored, so this cannot empty a slot. An index out of range throws
    // through at(); a negative one turns into a huge unsigned value and throws as well.
    if (transform) RelativeList.at(static_cast<size_t>(slot)) = transform;
}

void FSequenceBridge::SetRelative(const std::string& slot, Ref<Transform> transform) {
    if (const auto parsed = RelativeSlot(slot)) SetRelative(*parsed, transform);
}

Ref<Transform> FSequenceBridge::GetRelative(const std::string& slot) {
    const auto parsed = RelativeSlot(slot);
    return parsed ? GetRelative(*parsed, "") : nullptr;
}

Ref<Transform> FSequenceBridge::GetRelative(int slot, const std::string& bindingName) {
    if (!bindingName.empty()) return GetBinding(bindingName, false);
    if (slot < 0 || slot >= static_cast<int>(RelativeList.size())) return nullptr;
    // Only hook slots are filled on demand; any other empty slot returns null. The object is noted
    // in mNewRelativeAddList and not in mAutoCreateObjects, so Clear does not destroy it.
    if (!RelativeList[slot] && IsHookSlot(slot)) {
        RelativeList[slot] = NewPlace(PRelativeBinding_Name(static_cast<PRelativeBinding>(slot)), RelativeList[WORLD]);
        mNewRelativeAddList.push_back(slot);
    }
    return RelativeList[slot];
}

void FSequenceBridge::SetAbsolute(Ref<Transform> world, Ref<Transform> camera, Ref<Transform> sourceGroupCenter,
                                  Ref<Transform> targetGroupCenter) {
    // Each slot is set on its own, so a null argument leaves that one slot as it was while the
    // others change.
    SetAbsolute(WORLD_ABSOLUTE, world);
    SetAbsolute(CAMERA_ABSOLUTE, camera);
    SetAbsolute(SOURCE_GROUP_CENTER_ABSOLUTE, sourceGroupCenter);
    SetAbsolute(TARGET_GROUP_CENTER_ABSOLUTE, targetGroupCenter);
}

void FSequenceBridge::SetAbsolute(int slot, Ref<Transform> transform) {
    if (transform) AbsoluteList.at(static_cast<size_t>(slot)) = transform;
}

void FSequenceBridge::SetAbsolute(const std::string& slot, Ref<Transform> transform) {
    if (const auto parsed = AbsoluteSlot(slot)) SetAbsolute(*parsed, transform);
}

// Text that names no slot gives null, whereas a number past the end of the list reaches the
// overload below and gives the world.
Ref<Transform> FSequenceBridge::GetAbsolute(const std::string& slot) {
    const auto parsed = AbsoluteSlot(slot);
    return parsed ? GetAbsolute(*parsed, "") : nullptr;
}

Ref<Transform> FSequenceBridge::GetAbsolute(int slot, const std::string& bindingName) {
    if (!bindingName.empty()) return GetBinding(bindingName, false);
    if (slot >= 0 && slot < static_cast<int>(AbsoluteList.size())) return AbsoluteList[slot];
    // Only an index outside the list falls back to the world. A valid slot that is empty returns
    // null, so callers must still test the result.
    return GetRelative(WORLD, "");
}

void FSequenceBridge::SetPoint(int slot, Vector3 point) {
    if (slot >= 0 && slot < static_cast<int>(PointList.size())) PointList[slot] = point;
}

Vector3 FSequenceBridge::GetPoint(int slot) const {
    // An index out of range reads as the origin, the same value that a point nobody has set holds,
    // so the result does not tell the two apart.
    return slot >= 0 && slot < static_cast<int>(PointList.size()) ? PointList[slot] : Vector3(0);
}

void FSequenceBridge::SetPoint(const std::string& slot, Vector3 point) {
    if (const auto parsed = PointSlot(slot)) SetPoint(*parsed, point);
}

Vector3 FSequenceBridge::GetPoint(const std::string& slot) const {
    const auto parsed = PointSlot(slot);
    return parsed ? GetPoint(*parsed) : Vector3(0);
}

void FSequenceBridge::RefreshBinding(int sortingOrder) {
    for (const auto& [key, transform] : BindingDict) {
        // The test is on the key, so "SOURCE_ABSOLUTE" and "_ABSOLUTE_TARGET_0" are skipped. An
        // actor also bound to a key without that word still takes the order through it, unless it
        // carries FAbsoluteBinding.
        if (key.find("ABSOLUTE") != std::string::npos || !transform) continue;
        if (transform->GetComponent<FAbsoluteBinding>()) continue;
        if (const auto renderer = transform->GetComponent<Renderer>()) renderer->sortingOrder = sortingOrder;
    }
    if (Application::isPlaying) return;
    // The authoring tool keeps no object for a key that nobody binds any more.
    const auto bound = [&](const Ref<GameObject>& object) {
        return std::any_of(BindingDict.begin(), BindingDict.end(),
                           [&](const auto& entry) { return entry.second && entry.second->gameObject() == object; });
    };
    for (auto& object : mAutoCreateObjects) {
        if (!object || bound(object)) continue;
        DestroyImmediate(object);
        object = nullptr;
    }
    // The loop above has set destroyed entries to null, and this drops them, so the list again
    // holds only objects that some key is bound to.
    std::erase_if(mAutoCreateObjects, [&](const Ref<GameObject>& object) { return !object || !bound(object); });
    // Clear may have erased a built-in key along with its object. Looking each one up registers it
    // again, and the root is then read anew so that it matches the dictionary.
    for (const auto key : kBindingIds) GetBinding(std::string(key), false);
    mRoot = GetBinding(BINDING_WORLD, false);
}

void FSequenceBridge::Clear() {
    // Keys must go first, while mAutoCreateObjects still tells which actors were made here. Keys
    // bound to supplied actors stay, and so do unbound keys.
    std::erase_if(BindingDict, [&](const auto& entry) {
        return entry.second && std::find(mAutoCreateObjects.begin(), mAutoCreateObjects.end(),
                                         entry.second->gameObject()) != mAutoCreateObjects.end();
    });
    for (const auto& object : mAutoCreateObjects) {
        if (!object) continue;
        if (Application::isPlaying)
            Destroy(object);
        else
            DestroyImmediate(object);
    }
    mAutoCreateObjects.clear();
    // The refresh comes last, when the dictionary no longer refers to the destroyed objects.
    RefreshBinding(FSequenceAdapter::GetSortingOrderBase());
}

}  // namespace Ravo
