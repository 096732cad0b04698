/*
 * Queues callbacks by path and instance id until CheckAsynCall runs them. mItemMap owns the items,
 * and mItems holds iterators into it in order of arrival, which stay valid while other map entries
 * come and go. mWaiting counts the calls of all items, so it has to change with each push and pop.
 */
#include "assets/async_call_queue.h"

#include "assets/asset_manager.h"
#include "engine/core/log.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

/// A callback that retries a failed load gets the cached failure each time, and would never let the frame end.
constexpr size_t kMaxChainedCalls = 1000;

}  // namespace

void AsyncCallQueue::AddAsynCall(const std::string& path, const Held<Object>& source, AssetCallback callback) {
    AddAsynCall(path, source, std::move(callback), AssetManager::DefaultPosition, AssetManager::DefaultRotation);
}

void AsyncCallQueue::AddAsynCall(const std::string& path, const Held<Object>& source, AssetCallback callback,
                                 Vector3 position, Quaternion rotation) {
    if (!callback) return;
    // A source of none counts as id 0, so failed loads of one path share an item.
    const auto [item, isNew] = mItemMap.try_emplace({path, source ? source.id() : 0}, AsyncCallItem{source});
    if (isNew) mItems.push_back(item);
    item->second.calls.push_back({std::move(callback), position, rotation});
    ++mWaiting;
}

void AsyncCallQueue::CheckAsynCall() {
    for (size_t allowance = mWaiting + kMaxChainedCalls; !mItems.empty();) {
        auto& [key, item] = *mItems.front();
        // An item goes only when it is at the front without calls, so a callback that asks for the
        // same path and object again joins it.
        if (item.calls.empty()) {
            mItemMap.erase(mItems.front());
            mItems.pop_front();
            continue;
        }
        // With 3 calls waiting at the start, 1003 may run before the drain stops.
        if (allowance-- == 0) {
            // To the back, so that the others have their turn next time.
            std::ranges::rotate(mItems, mItems.begin() + 1);
            return;
        }
        // Taken out before it runs, so a callback that throws is not called a second time.
        const Call call = std::move(item.calls.front());
        item.calls.pop_front();
        --mWaiting;
        DoCall(key.first, item.source, call);
    }
}

void AsyncCallQueue::DoCall(const std::string& path, const Held<Object>& source, const Call& call) {
    // If cloning throws before it sets a target, the callback gets the source itself.
    Held<Object> target = source;
    try {
        AssetManager::TryInstantiateGameObject(source, target, call.position, call.rotation);
    } catch (const std::exception& failure) {
        Log::Error("Asyn Call Back Asset is error! Asset path :{0}, Error Message:{1}", path, failure.what());
    }
    call.callback(path, target);
}

}  // namespace Zentho::Asset
