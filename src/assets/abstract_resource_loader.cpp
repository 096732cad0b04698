#include "assets/abstract_resource_loader.h"

#include "assets/loader_debugger.h"
#include "engine/content/bundle_archive.h"
#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

struct Cache {
    std::unordered_map<const TypeInfo*, AbstractResourceLoader::Loaders> loadersPool;
    /// In the order they were released. The pool owns them.
    std::list<AbstractResourceLoader*> unUsesLoaders;
};

AbstractResourceLoader::Loaders& LoadersOf(const TypeInfo& type) {
    return Immortal<Cache>().loadersPool[&type];
}

}  // namespace

const AbstractResourceLoader::Loaders& AbstractResourceLoader::GetTypeDict(const TypeInfo& type) {
    return LoadersOf(type);
}

size_t AbstractResourceLoader::LoaderCount() {
    size_t count = 0;
    for (const auto& [type, loaders] : Immortal<Cache>().loadersPool) count += loaders.size();
    return count;
}

std::string AbstractResourceLoader::GetLoadUrl(std::string_view path) {
    return NormalizedPath(path);
}

std::shared_ptr<AbstractResourceLoader> AbstractResourceLoader::Acquire(const TypeInfo& type, Factory make,
                                                                        std::string_view url,
                                                                        const LoaderDelgate& callback) {
    if (url.empty()) {
        Log::Error("[{0}:AutoNew]url为空", type.name);
        return nullptr;
    }

    const auto [place, isNew] = LoadersOf(type).try_emplace(GetLoadUrl(url));
    if (isNew) place->second = make();
    std::shared_ptr<AbstractResourceLoader> loader = place->second;
    if (isNew) {
        loader->mType = &type;
        loader->mUrl = url;
        if (Application::isEditor) LoaderDebugger::Create(type.ShortName(), url, loader);
    }

    const bool wasOverReleased = loader->mRefCount < 0;
    loader->mRefCount = std::max(loader->mRefCount, 0) + 1;
    loader->Revive();
    if (wasOverReleased) Log::Error("RefCount fix to 0 : {0}", url);
    loader->AddCallback(callback);
    return loader;
}

std::shared_ptr<AbstractResourceLoader> AbstractResourceLoader::Find(const TypeInfo& type, const std::string& key,
                                                                     bool checkOnly) {
    const Loaders& loaders = LoadersOf(type);
    if (const auto found = loaders.find(GetLoadUrl(key)); found != loaders.end()) return found->second;
    if (!checkOnly) Log::Error("GetLoader not find : {0}", key);
    return nullptr;
}

bool AbstractResourceLoader::DoGarbageCollect(bool isForceGc) {
    for (bool anyDisposed = false;; anyDisposed = true) {
        std::vector<std::shared_ptr<AbstractResourceLoader>> due;
        for (AbstractResourceLoader* loader : Immortal<Cache>().unUsesLoaders) {
            const double idleTime = Time::timeAsDouble() - loader->mIdleSince + kTimeTolerance;
            if (loader->mCompleted && (isForceGc || idleTime >= loader->LoaderDisposeTime())) {
                due.push_back(loader->shared_from_this());
            }
        }
        if (due.empty()) return anyDisposed;

        std::ranges::reverse(due);
        for (const auto& loader : due) {
            if (loader->IsReadyDisposed()) Guarded([&] { loader->Dispose(); });
        }
    }
}

void AbstractResourceLoader::SetDesc(std::string desc) {
    mDesc = std::move(desc);
    SetDescEvent(mDesc);
}

void AbstractResourceLoader::Load(const LoadArguments& args) {
    if (mInited || mDisposed) return;
    mInited = true;
    mInitTiming = Time::realtimeSinceStartup();

    const auto routine = std::make_shared<Coroutine>(Run(shared_from_this(), args));
    mRoutine = routine;
    Coroutine::Start(routine);
}

Routine AbstractResourceLoader::Run(std::shared_ptr<AbstractResourceLoader> self, LoadArguments args) {
    co_yield self->Init(std::move(args));
}

void AbstractResourceLoader::OnFinish(const LoadResult& resultObj) {
    mResult = resultObj;
    mFinishTiming = Time::realtimeSinceStartup();
    mCompleted = true;
    mRoutine = nullptr;

    // One at a time, since a delegate may cancel those behind it.
    while (!mAfterFinishedCallbacks.empty()) {
        const LoaderDelgate callback = std::move(mAfterFinishedCallbacks.front());
        mAfterFinishedCallbacks.pop_front();
        callback(static_cast<bool>(resultObj), resultObj);
    }
}

void AbstractResourceLoader::AddCallback(const LoaderDelgate& callback) {
    if (!callback) return;
    if (mCompleted) {
        callback(IsSuccess(), LoadResult(mResult));
    } else {
        mAfterFinishedCallbacks.push_back(callback);
    }
}

void AbstractResourceLoader::Refuse(const LoaderDelgate& loaderDelgate) {
    const auto waiting = std::ranges::find(mAfterFinishedCallbacks, loaderDelgate);
    if (waiting == mAfterFinishedCallbacks.end()) return;
    mAfterFinishedCallbacks.erase(waiting);
    loaderDelgate(false, {});
}

void AbstractResourceLoader::Release(const LoaderDelgate& loaderDelgate) {
    if (mDisposed) return;
    mAfterFinishedCallbacks.remove(loaderDelgate);
    if (--mRefCount == 0) {
        IdleList& idle = Immortal<Cache>().unUsesLoaders;
        mIdlePlace = idle.insert(idle.end(), this);
        mIdleSince = Time::timeAsDouble();
    } else if (mRefCount < 0) {
        Log::Error("[incorrect RefCount = {0}, {1} : {2}", mRefCount, mType->ShortName(), mUrl);
    }
}

void AbstractResourceLoader::Revive() {
    if (mIdlePlace) Immortal<Cache>().unUsesLoaders.erase(*mIdlePlace);
    mIdlePlace.reset();
}

void AbstractResourceLoader::DisposeImmediately(bool force) {
    if (!force) {
        if (!mCompleted) return;
        Unload();
    }
    if (force || IsReadyDisposed()) Dispose();
}

void AbstractResourceLoader::Dispose() {
    if (mDisposed) {
        return Log::Warning("[{0}:Dispose]No Url: {1}, Cur RefCount: {2}", mType->ShortName(), mUrl, mRefCount);
    }
    const auto self = shared_from_this();
    mDisposed = true;
    Revive();
    LoadersOf(*mType).erase(GetLoadUrl(mUrl));
    RaiseGuarded(DisposeEvent);

    if (const auto routine = std::exchange(mRoutine, nullptr)) routine->Stop();
    DoDispose();
    mResult = {};
    mAfterFinishedCallbacks.clear();
    if (const auto track = std::exchange(mDebugTrack, nullptr)) track->TheObject = nullptr;
}

void AbstractResourceLoader::TrackLoadedObject(std::string_view kind, Ref<Object> object) {
    if (Application::isEditor) mDebugTrack = LoadedAssetDebugger::Create(kind, mUrl, object);
}

}  // namespace Zentho::Asset
