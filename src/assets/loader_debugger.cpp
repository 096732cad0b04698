/*
 * Mirrors live loaders and loaded objects as scene objects grouped by type. Each Create builds a
 * game object, files it under a group through DebuggerObjectTool and attaches a component that
 * refers to what it watches. A loader mirror then follows its loader through events and a
 * per-frame copy, while an object mirror polls whether its object still exists.
 */
#include "assets/loader_debugger.h"

#include "assets/abstract_resource_loader.h"
#include "assets/debugger_object_tool.h"
#include "engine/content/memory_size.h"
#include "engine/core/format.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

constexpr std::string_view kLoaderGroup = "ResourceLoaderDebuger";

}  // namespace

void LoaderDebugger::Describe(TypeBuilder<LoaderDebugger>& type) {
    type.Field("RefCount", &LoaderDebugger::RefCount).Field("FinishUsedTime", &LoaderDebugger::FinishUsedTime);
}

Ref<LoaderDebugger> LoaderDebugger::Create(std::string_view type, std::string_view url,
                                           const std::shared_ptr<AbstractResourceLoader>& loader) {
    if (IsApplicationQuit) return nullptr;
    // Owns copies of both strings, because the lambda outlives this call inside the event handler
    // below.
    const auto nameWith = [kind = std::string(type), address = ToLower(url)](const std::string& description) {
        return Format("{0}-{1}-{2}", kind, address, description);
    };
    const Ref<GameObject> object = GameObject::New(nameWith(loader->Desc()));
    DebuggerObjectTool::SetParent(kLoaderGroup, type, object);
    LoaderDebugger* mirror = object->AddComponent<LoaderDebugger>().get();
    mirror->TheLoader = loader;

    // A description that arrives at reference count 0, or after the loader was let go, leaves the
    // name as it was.
    loader->SetDescEvent.Add(mirror, [mirror, nameWith](const std::string& description) {
        if (mirror->TheLoader && mirror->TheLoader->RefCount() > 0) mirror->SetName(nameWith(description));
    });
    // The mirror may have been destroyed before the loader, hence the check through a Ref.
    // Clearing TheLoader gives up the mirror's share in the loader's ownership, which otherwise
    // lasts as long as the mirror.
    loader->DisposeEvent.Add([mirror = Ref(mirror), object, kind = std::string(type)] {
        if (IsApplicationQuit) return;
        if (mirror) mirror->TheLoader = nullptr;
        DebuggerObjectTool::RemoveFromParent(kLoaderGroup, kind, object);
    });
    return mirror;
}

void LoaderDebugger::Update() {
    // After disposal the last copied values stay on show.
    if (!TheLoader) return;
    RefCount = TheLoader->RefCount();
    FinishUsedTime = TheLoader->FinishUsedTime();
}

void LoadedAssetDebugger::Describe(TypeBuilder<LoadedAssetDebugger>& type) {
    type.Field("MemorySize", &LoadedAssetDebugger::MemorySize)
        .Field("TheObject", &LoadedAssetDebugger::TheObject)
        .Field("Type", &LoadedAssetDebugger::Type)
        .Field("IsRemoveFromParent", &LoadedAssetDebugger::IsRemoveFromParent);
}

Ref<LoadedAssetDebugger> LoadedAssetDebugger::Create(std::string_view type, std::string_view url,
                                                     Ref<Object> theObject) {
    const Ref<GameObject> object = GameObject::New(Format("LoadedObject-{0}-{1}", type, url));
    DebuggerObjectTool::SetParent(bigType, type, object);
    const Ref<LoadedAssetDebugger> mirror = object->AddComponent<LoadedAssetDebugger>();
    mirror->Type = type;
    mirror->TheObject = theObject;
    // Measured once, at creation; 1536 bytes read as 1.50000KB.
    mirror->MemorySize = Format("{0:F5}KB", static_cast<double>(RuntimeMemorySize(theObject)) / 1024);
    return mirror;
}

void LoadedAssetDebugger::Update() {
    if (!TheObject) LeaveGroup();
}

void LoadedAssetDebugger::OnDestroy() {
    LeaveGroup();
    TheObject = nullptr;
}

void LoadedAssetDebugger::LeaveGroup() {
    // Update gets here on each frame once the object is none, and OnDestroy may follow. The
    // exchange sets the flag and answers its old value, so the removal runs a single time.
    if (!std::exchange(IsRemoveFromParent, true)) DebuggerObjectTool::RemoveFromParent(bigType, Type, gameObject());
}

}  // namespace Zentho::Asset
