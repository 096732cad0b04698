#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/described.h"

namespace Engine {

class Asset;
class Object;

namespace Detail {

/// Where handles look their object up. Slots are reused but never freed, so a stale handle can always read its own.
struct ObjectSlot {
    Object* object = nullptr;
    /// Atomic because a loading thread may take the slot while the main thread tests a stale handle.
    std::atomic<int> id = 0;
};

[[noreturn]] void ThrowNullReference(bool wasDestroyed);

}  // namespace Detail

enum class HideFlags { None = 0, HideInHierarchy = 1, NotEditable = 8, DontSave = 52, HideAndDontSave = 61 };
void Describe(TypeBuilder<HideFlags>& type);

/// Anything that the engine manages: a scene object, a component or an asset.
///
/// Being destroyed and being freed are two things. Destruction makes every `Ref` test false; the storage stays until
/// no engine callback can still be running on it, and for as long as somebody holds `shared_from_this()`.
/// An object may be made on any thread, and belongs to the main thread once handed to it.
class Object : public std::enable_shared_from_this<Object> {
public:
    /// The base of a type whose description names none.
    using DescribedBase = Object;
    static void Describe(TypeBuilder<Object>& type);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// How many objects exist and are not destroyed: what a test of leaks compares.
    static size_t LiveCount();

    HideFlags hideFlags = HideFlags::None;

    virtual const std::string& name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }

    /// Positive, and not given to another object.
    int GetInstanceID() const { return mId; }
    bool IsDestroyed() const { return mSlot == nullptr; }

    /// The asset whose life this object shares: itself, or the template it is part of. None for what a scene owns.
    virtual std::shared_ptr<Asset> OwningAsset() { return nullptr; }

protected:
    Object();

    /// Carries out a destruction. An override ends with `MarkDestroyed`.
    virtual void Dismantle() { MarkDestroyed(); }
    void MarkDestroyed();
    /// Makes every handle to `other` point here instead, and marks `other` destroyed.
    void TakeIdentityOf(Object& other);

private:
    template <class T>
    friend class Ref;
    friend void DestroyImmediate(Object* object);

    Detail::ObjectSlot* mSlot = nullptr;
    int mId = 0;
    std::string mName;
};

/// An object that lives as long as somebody holds it. Make one with `std::make_shared`.
class Asset : public Object {
public:
    using DescribedBase = Asset;
    static void Describe(TypeBuilder<Asset>& type);

    /// How files refer to it; empty for an asset made at run time.
    std::string address;

    std::shared_ptr<Asset> OwningAsset() override { return std::static_pointer_cast<Asset>(weak_from_this().lock()); }
};

/// Points at an object without owning it. Tests false once the object is destroyed, and throws if dereferenced then.
/// Comparing and hashing go by identity and outlast the object, so a handle can key a table.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (const Object* base = object) {
            mSlot = base->mSlot;
            mId = base->mId;
        }
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : mSlot(other.mSlot), mId(other.mId) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& asset) : Ref(asset.get()) {}

    explicit operator bool() const { return mSlot && mSlot->id.load(std::memory_order_relaxed) == mId; }
    /// The object, or null. The pointer is good until the current engine callback returns.
    T* get() const { return *this ? static_cast<T*>(mSlot->object) : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) Detail::ThrowNullReference(mId != 0);
        return *static_cast<T*>(mSlot->object);
    }

    /// The object's instance id, also after its destruction; 0 for a handle that never pointed anywhere.
    int id() const { return mId; }

    /// The same object as a `U`, or none when it is something else.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return mId == other.id();
    }
    bool operator==(const T* object) const { return *this == Ref(const_cast<T*>(object)); }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;

    const Detail::ObjectSlot* mSlot = nullptr;
    int mId = 0;
};

/// A `Ref` that also keeps an asset or a template loaded. For what a scene owns it is a plain `Ref`.
/// Use it where either may turn up: the result of a load, or a field that names a template.
template <class T>
class Held : public Ref<T> {
public:
    Held() = default;
    Held(std::nullptr_t) {}
    Held(T* object) : Held(Ref<T>(object)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Held(const Ref<U>& object) : Ref<T>(object), mOwner(object ? object->OwningAsset() : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Held(const std::shared_ptr<U>& asset) : Held(Ref<T>(asset)) {}
    /// Holds `owner` in place of the object's own asset. With none, a template can point at itself and still be freed.
    Held(Ref<T> object, std::shared_ptr<Asset> owner) : Ref<T>(object), mOwner(std::move(owner)) {}

    const std::shared_ptr<Asset>& owner() const { return mOwner; }

    template <class U>
    Held<U> As() const {
        const Ref<U> object = Ref<T>::template As<U>();
        return {object, object ? mOwner : nullptr};
    }

private:
    std::shared_ptr<Asset> mOwner;
};

/// The asset that `object` points at, or none when it is gone or not a `T`.
template <std::derived_from<Asset> T>
std::shared_ptr<T> AsAsset(Ref<Object> object) {
    return object ? std::dynamic_pointer_cast<T>(object->OwningAsset()) : nullptr;
}

/// Destroys at once: callbacks have run when it returns. Does nothing for none. `Destroy` waits for the frame's end.
void DestroyImmediate(Object* object);
inline void DestroyImmediate(Ref<Object> object) {
    DestroyImmediate(object.get());
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& object) const noexcept { return static_cast<size_t>(object.id()); }
};
