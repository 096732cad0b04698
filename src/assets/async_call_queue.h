#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/maths.h"
#include "engine/core/object.h"

namespace Zentho::Asset {

/// Hears of a load: the path that was asked for, and the asset, a clone of a template, or none.
using AssetCallback = std::function<void(const std::string& path, Engine::Held<Engine::Object> object)>;

/// Keeps the callbacks of finished loads until it is drained. Those for one path and object are called together, in
/// the place of the first, and each gets a clone of its own.
class AsyncCallQueue {
public:
    /// An empty callback is ignored. Without a pose a clone keeps its template's.
    void AddAsynCall(const std::string& path, const Engine::Held<Engine::Object>& source, AssetCallback callback);
    void AddAsynCall(const std::string& path, const Engine::Held<Engine::Object>& source, AssetCallback callback,
                     Engine::Vector3 position, Engine::Quaternion rotation);

    /// Calls everything, also what is queued meanwhile; only a chain of calls that never ends is broken off until the
    /// next drain. What a callback throws passes to the caller, and the rest stay queued.
    void CheckAsynCall();

private:
    struct Call {
        AssetCallback callback;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    struct AsyncCallItem {
        Engine::Held<Engine::Object> source;
        std::deque<Call> calls;
    };
    /// By path and instance id.
    using ItemMap = std::map<std::pair<std::string, int>, AsyncCallItem>;

    static void DoCall(const std::string& path, const Engine::Held<Engine::Object>& source, const Call& call);

    ItemMap mItemMap;
    std::deque<ItemMap::iterator> mItems;
    size_t mWaiting = 0;
};

}  // namespace Zentho::Asset
