/*
 * Resolves the path to a full address through PathConfigManager, reads it with a web request, as a
 * URL made by GameClock, and finishes with the bytes.
 */
#include "assets/hot_bytes_loader.h"

#include "assets/path_config_manager.h"
#include "engine/core/log.h"
#include "engine/web/web_request.h"
#include "foundation/game_clock.h"

namespace Zentho::Asset {

using namespace Engine;

std::shared_ptr<HotBytesLoader> HotBytesLoader::Load(std::string_view path, LoaderMode loaderMode) {
    return AutoNew<HotBytesLoader>(path, {}, false, {loaderMode});
}

Routine HotBytesLoader::Init(LoadArguments args) {
    std::string address;
    PathConfigManager::GetFullPath(Url(), true, address);
    const auto request = WebRequest::Get(Base::GameClock::ToUrl(address));
    if (args.mode == LoaderMode::Sync) request->Wait();
    co_yield request->Send();

    if (request->failed()) Log::Warning("{0} web request error : {1}", request->url(), request->error());
    // A failed request finishes too, with an empty result, so whoever waits for this loader still
    // gets an answer.
    OnFinish(request->failed() ? LoadResult() : LoadResult(request->TakeData()));
}

}  // namespace Zentho::Asset
