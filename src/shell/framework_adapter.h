#pragma once

#include "foundation/framework_proxy.h"

namespace Zentho {

/// Leads the foundation to the asset facade, the object pools and the main thread's queue.
class FrameworkAdapter final : public Base::IFrameworkAdapter {
public:
    Object InstantiateObject(Object assetObject) override;
    Object LoadAsset(const std::string& assetPath, const std::string& assetName, LoadCallback callBack) override;
    void UnLoadAsset(const std::string& assetPath, bool release, bool dispose) override;
    Object Spawn(Object assetObject, int poolSize) override;
    Object Spawn(const std::string& assetPath, std::function<void(Object)> callback, int poolSize) override;
    void Recycle(Object obj) override;
    void DestroyPool(Object assetObject) override;
    void DestroyPool(const std::string& assetPath) override;
    void RunOnMainThread(std::function<void()> action) override;
};

}  // namespace Zentho
