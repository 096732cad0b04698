#include "foundation/singleton_initializer.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "foundation/coroutine_manager.h"
#include "foundation/engine_extensions.h"
#include "foundation/singleton_root.h"
#include "foundation/vesk_engine.h"

using namespace Engine;

namespace Zentho::Utilities {
namespace {

constexpr std::string_view kModuleNames[] = {"Zentho.Framework.Base", "Zentho.Framework.Asset", "Zentho.Game"};

Ref<SingletonRoot> Root() {
    static Ref<SingletonRoot> sRoot;
    if (!sRoot) sRoot = FindObjectOfType<SingletonRoot>();
    if (!sRoot) {
        sRoot = GameObject::New("SingletonRoot")->AddComponent<SingletonRoot>();
        if (Application::isPlaying) DontDestroyOnLoad(sRoot);
    }
    return sRoot;
}

}  // namespace

void SingletonInitializer::Initialize(Module module) {
    const size_t count = CreateAndWake(ClassesOf(module));
    Log::Info("Initialize {0} singletons in {1}", count, kModuleNames[static_cast<size_t>(module)]);
}

std::vector<SingletonInitializer::Creator>& SingletonInitializer::ClassesOf(Module module) {
    static std::vector<Creator> classes[std::size(kModuleNames)] = {
        {Create<VeskEngine>, Create<Base::CoroutineManager>}};
    return classes[static_cast<size_t>(module)];
}

size_t SingletonInitializer::CreateAndWake(std::span<const Creator> classes) {
    std::vector<SingletonHooks*> created;
    for (const Creator create : classes) {
        if (SingletonHooks* instance = create()) created.push_back(instance);
    }
    for (SingletonHooks* instance : created) instance->SingletonAwake();
    for (SingletonHooks* instance : created) instance->SingletonStart();
    return created.size();
}

Ref<Component> SingletonInitializer::NewComponent(const TypeInfo& type) {
    const Ref<GameObject> object = GameObject::New(std::string(type.ShortName()));
    const Ref<Component> component = object->AddComponent(type);
    object->transform()->SetParent(Root()->transform());
    EngineExtensions::Reset(*object->transform());
    return component;
}

void SingletonInitializer::Enlist(Value instance) {
    if (!instance.IsNone()) Root()->singletonInstances.push_back(std::move(instance));
}

void SingletonInitializer::ReportUnsealed(const TypeInfo& type) {
    Log::Error("Type {0} is not declared as a sealed type, singleton type must declare as a sealed type", type.name);
}

}  // namespace Zentho::Utilities
