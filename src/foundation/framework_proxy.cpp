#include "foundation/framework_proxy.h"

#include "engine/core/exception.h"
#include "engine/core/immortal.h"
#include "foundation/main_thread_manager.h"

namespace Zentho::Base {
namespace {

std::shared_ptr<IFrameworkAdapter>& Installed() {
    return Engine::Immortal<std::shared_ptr<IFrameworkAdapter>>();
}

}  // namespace

void FrameworkProxy::Construct(std::shared_ptr<IFrameworkAdapter> adapter) {
    Installed() = std::move(adapter);
}

std::shared_ptr<IFrameworkAdapter> FrameworkProxy::Adapter() {
    return Installed();
}

IFrameworkAdapter& FrameworkProxy::RequireAdapter() {
    if (!Installed()) throw Engine::NullReference("No framework adapter is installed");
    return *Installed();
}

void FrameworkProxy::RunOnMainThread(std::function<void()> action) {
    if (const auto adapter = Adapter()) {
        adapter->RunOnMainThread(std::move(action));
    } else {
        MainThreadManager::QueueOnMainThread(std::move(action));
    }
}

}  // namespace Zentho::Base
