#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"

namespace Zentho::Base {

/// What the foundation, and the components built on it, ask of the layers above: assets, pools and the main thread.
class IFrameworkAdapter {
public:
    using Object = Engine::Held<Engine::Object>;
    using LoadCallback = std::function<void(const std::string& assetPath, Object loaded)>;

    virtual ~IFrameworkAdapter() = default;

    /// None when that fails.
    virtual Object InstantiateObject(Object assetObject) = 0;
    /// Takes a reference that `UnLoadAsset` gives back.
    virtual Object LoadAsset(const std::string& assetPath, const std::string& assetName, LoadCallback callBack) = 0;
    virtual void UnLoadAsset(const std::string& assetPath, bool release, bool dispose) = 0;

    virtual Object Spawn(Object assetObject, int poolSize) = 0;
    /// `callback`, when given, is called at once with what is answered.
    virtual Object Spawn(const std::string& assetPath, std::function<void(Object)> callback, int poolSize) = 0;
    virtual void Recycle(Object obj) = 0;
    virtual void DestroyPool(Object assetObject) = 0;
    virtual void DestroyPool(const std::string& assetpath) = 0;

    /// Any thread may call it.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
};

/// Holds the one adapter.
class FrameworkProxy {
public:
    /// Replaces any earlier one.
    static void Construct(std::shared_ptr<IFrameworkAdapter> adapter);
    /// None until one is installed.
    static std::shared_ptr<IFrameworkAdapter> Adapter();
    /// The same for a caller that cannot do without: throws when there is none.
    static IFrameworkAdapter& RequireAdapter();

    /// Through the adapter, or straight onto the main thread's queue while there is none.
    static void RunOnMainThread(std::function<void()> action);
};

}  // namespace Zentho::Base
