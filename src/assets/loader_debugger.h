#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

// In editor mode each loader and each loaded object has a mirror in the hierarchy, for a developer to watch.

namespace Zentho::Asset {

class AbstractResourceLoader;

class LoaderDebugger final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<LoaderDebugger>& type);

    /// Once set, no mirror comes or goes.
    static inline bool IsApplicationQuit = false;

    /// The mirror goes when the loader is disposed.
    static Engine::Ref<LoaderDebugger> Create(std::string_view type, std::string_view url,
                                              const std::shared_ptr<AbstractResourceLoader>& loader);

    std::shared_ptr<AbstractResourceLoader> TheLoader;
    int RefCount = 0;
    float FinishUsedTime = -1;

private:
    void Update() override;
    void OnApplicationQuit() override { IsApplicationQuit = true; }
};

class LoadedAssetDebugger final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<LoadedAssetDebugger>& type);

    static constexpr std::string_view bigType = "LoadedAssetDebugger";

    /// The mirror goes once `TheObject` is none.
    static Engine::Ref<LoadedAssetDebugger> Create(std::string_view type, std::string_view url,
                                                   Engine::Ref<Engine::Object> theObject);

    std::string MemorySize;
    Engine::Ref<Engine::Object> TheObject;
    std::string Type;
    bool IsRemoveFromParent = false;

private:
    void Update() override;
    void OnDestroy() override;

    void LeaveGroup();
};

}  // namespace Zentho::Asset
