/*
 * Gives objects their identity and ends it on destruction. A constructor takes a slot and a fresh
 * id from one shared table, and handles compare their stored id with the slot's. `MarkDestroyed`
 * returns the slot, which makes those handles test false while the object's storage may live on.
 */
#include "engine/core/object.h"

#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/exception.h"
#include "engine/core/immortal.h"

namespace Engine {
namespace {

/// Slots come in blocks that are never freed: the slots of objects made together share a few pages, so that a walk
/// over many objects' handles needs few address translations.
class SlotTable {
public:
    Detail::ObjectSlot* Take(Object* object) {
        const std::scoped_lock lock(mLock);
        if (mFree.empty()) mFree.push_back(NewSlot());
        Detail::ObjectSlot* slot = mFree.back();
        mFree.pop_back();
        // The largest int is followed by 1, so an id is never 0, the mark of a free slot.
        mLastId = mLastId % std::numeric_limits<int>::max() + 1;
        slot->object = object;
        slot->id.store(mLastId, std::memory_order_relaxed);
        return slot;
    }

    void GiveBack(Detail::ObjectSlot* slot) {
        const std::scoped_lock lock(mLock);
        // Clearing the id is what makes existing handles fail; the next `Take` overwrites the
        // object pointer.
        slot->id.store(0, std::memory_order_relaxed);
        mFree.push_back(slot);
    }

    size_t TakenCount() {
        const std::scoped_lock lock(mLock);
        // With two blocks, 10 slots used of the last and 6 free, 4096 + 10 - 6 gives 4100.
        const size_t made = mBlocks.empty() ? 0 : (mBlocks.size() - 1) * kBlock + mUsedOfLast;
        return made - mFree.size();
    }

private:
    /// 64 KiB of slots.
    static constexpr size_t kBlock = 4096;

    // The caller must hold `mLock`.
    Detail::ObjectSlot* NewSlot() {
        if (mBlocks.empty() || mUsedOfLast == kBlock) {
            mBlocks.push_back(std::make_unique<Detail::ObjectSlot[]>(kBlock));
            mUsedOfLast = 0;
        }
        return &mBlocks.back()[mUsedOfLast++];
    }

    std::mutex mLock;
    std::vector<std::unique_ptr<Detail::ObjectSlot[]>> mBlocks;
    size_t mUsedOfLast = 0;
    std::vector<Detail::ObjectSlot*> mFree;
    int mLastId = 0;
};

}  // namespace

void Detail::ThrowNullReference(bool wasDestroyed) {
    throw NullReference(wasDestroyed ? "The object has been destroyed" : "The object reference is empty");
}

// `mId` reads through `mSlot`, so `mSlot` must stay declared first.
Object::Object() : mSlot(Immortal<SlotTable>().Take(this)), mId(mSlot->id) {}

size_t Object::LiveCount() {
    return Immortal<SlotTable>().TakenCount();
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    // Emptying `mSlot` makes a second call harmless, as when the destructor follows `Dismantle`.
    // `mId` survives.
    if (mSlot) Immortal<SlotTable>().GiveBack(std::exchange(mSlot, nullptr));
}

// `other` must not be destroyed yet, as its slot is used here. The slot keeps its id, so handles
// to `other` stay valid.
void Object::TakeIdentityOf(Object& other) {
    MarkDestroyed();
    mSlot = std::exchange(other.mSlot, nullptr);
    mId = other.mId;
    mSlot->object = this;
}

void DestroyImmediate(Object* object) {
    if (object && !object->IsDestroyed()) object->Dismantle();
}

}  // namespace Engine
