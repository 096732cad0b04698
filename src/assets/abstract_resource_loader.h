#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/loader_delegate.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/coroutine.h"

namespace Zentho::Asset {

class LoadedAssetDebugger;

enum class LoaderMode {
    /// Finishes in a later frame.
    Async,
    /// Has finished when the call returns, unless it must wait for a loader that is working asynchronously.
    Sync,
};

/// How to load. Only those of the request that starts a loader count.
struct LoadArguments {
    LoaderMode mode = LoaderMode::Async;
    /// The object to take out of a bundle, if it is not named like the file.
    std::string assetName;
    /// A `LoadSceneMode`, or below 0 for the scene's bundle alone.
    int loadSceneMode = 0;
};

class IAsyncLoader {
public:
    virtual ~IAsyncLoader() = default;

    virtual bool IsInited() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsSuccess() const = 0;
};

/// Loads what one path names, once, for everybody who asks, and counts them.
///
/// A loader that nobody holds is idle. It can be had again without loading until a collection finds that it has
/// finished and has lingered for its `LoaderDisposeTime`. A failure is kept just as long. Main thread only.
class AbstractResourceLoader : public IAsyncLoader, public std::enable_shared_from_this<AbstractResourceLoader> {
public:
    using Loaders = Engine::TextMap<std::shared_ptr<AbstractResourceLoader>>;

    /// Makes the caller a holder of the one `T` of `url`, and starts it unless `createOnly`. `callback` is called when
    /// it finishes, or at once if it has. None, after an error line, for an empty `url`.
    template <std::derived_from<AbstractResourceLoader> T>
    static std::shared_ptr<T> AutoNew(std::string_view url, const LoaderDelgate& callback = {}, bool createOnly = false,
                                      const LoadArguments& initArgs = {}) {
        const Factory make = []() -> std::shared_ptr<AbstractResourceLoader> { return std::make_shared<T>(); };
        const auto loader = Acquire(Engine::TypeOf<T>(), make, url, callback);
        if (loader && !createOnly) loader->Load(initArgs);
        return std::static_pointer_cast<T>(loader);
    }

    /// Looks a loader up without holding it. A miss is an error line unless `checkOnly`.
    template <std::derived_from<AbstractResourceLoader> T>
    static std::shared_ptr<T> GetLoader(std::string_view url, bool checkOnly = false) {
        return std::static_pointer_cast<T>(Find(Engine::TypeOf<T>(), T::KeyOf(url), checkOnly));
    }

    /// The loaders of one class, by key.
    static const Loaders& GetTypeDict(const Engine::TypeInfo& type);
    /// Of all classes.
    static size_t LoaderCount();
    /// The key of a path: letter case and the direction of slashes do not count.
    static std::string GetLoadUrl(std::string_view path);
    /// What `GetLoader` looks for. A class may hide it with its own.
    static std::string KeyOf(std::string_view url) { return GetLoadUrl(url); }

    /// Disposes the finished idle loaders that have lingered long enough, or all of them. Answers whether it found any.
    static bool DoGarbageCollect(bool isForceGc = false);

    Engine::Event<> DisposeEvent;
    Engine::Event<const std::string&> SetDescEvent;

    /// As the first request spelled it.
    const std::string& Url() const { return mUrl; }
    int RefCount() const { return mRefCount; }
    const LoadResult& ResultObject() const { return mResult; }
    bool IsInited() const final { return mInited; }
    bool IsCompleted() const final { return mCompleted; }
    bool IsSuccess() const final { return static_cast<bool>(mResult); }
    /// Whether there is still something to wait for.
    bool IsPending() const { return !mCompleted && !mDisposed; }
    bool IsReadyDisposed() const { return mIdlePlace.has_value(); }
    bool IsDisposed() const { return mDisposed; }
    virtual float Progress() const { return mCompleted ? 1 : 0; }
    /// Seconds of game time that it lingers.
    virtual float LoaderDisposeTime() const { return 0; }

    /// In real time; -1 until then.
    float InitTiming() const { return mInitTiming; }
    float FinishTiming() const { return mFinishTiming; }
    float FinishUsedTime() const { return mCompleted ? mFinishTiming - mInitTiming : -1; }
    /// The routine at work; none once the loader has finished.
    std::shared_ptr<Engine::Coroutine> AsyncLoadOperation() const { return mRoutine; }

    const std::string& Desc() const { return mDesc; }
    void SetDesc(std::string desc);

    /// Starts the load unless it has been started.
    void Load(const LoadArguments& args);
    /// One holder less. Given the holder's delegate, that is no longer called.
    void Release(const LoaderDelgate& loaderDelgate = {});
    /// Tells one waiting delegate that the load has failed, and does not call it again.
    void Refuse(const LoaderDelgate& loaderDelgate);
    /// Unforced, a finished loader lets go of what its result no longer needs, and is disposed if it is idle.
    /// Forced, it is disposed whatever its state, and waiting delegates are never called.
    void DisposeImmediately(bool force = false);

protected:
    AbstractResourceLoader() = default;

    /// The load, which leads to one `OnFinish`. Its first step runs at once; it is stopped when the loader is disposed.
    virtual Engine::Routine Init(LoadArguments args) = 0;
    /// What a delegate throws passes to the caller, and the delegates after it are not called.
    void OnFinish(const LoadResult& resultObj);
    virtual void Unload() {}
    /// The result is still there.
    virtual void DoDispose() {}

    /// In editor mode, shows `object` in the hierarchy until the loader is disposed.
    void TrackLoadedObject(std::string_view kind, Engine::Ref<Engine::Object> object);

    /// Releases a loader that this one holds, if there is one, and does not let it linger.
    template <class T>
    static void GiveBack(std::shared_ptr<T>& held) {
        if (const std::shared_ptr<T> loader = std::exchange(held, nullptr)) {
            loader->Release();
            loader->DisposeImmediately();
        }
    }

private:
    using Factory = std::shared_ptr<AbstractResourceLoader> (*)();
    using IdleList = std::list<AbstractResourceLoader*>;

    static std::shared_ptr<AbstractResourceLoader> Acquire(const Engine::TypeInfo& type, Factory make,
                                                           std::string_view url, const LoaderDelgate& callback);
    static std::shared_ptr<AbstractResourceLoader> Find(const Engine::TypeInfo& type, const std::string& key,
                                                        bool checkOnly);
    /// Keeps the loader alive while its routine runs.
    static Engine::Routine Run(std::shared_ptr<AbstractResourceLoader> self, LoadArguments args);

    void AddCallback(const LoaderDelgate& callback);
    /// Takes it off the idle list.
    void Revive();
    void Dispose();

    const Engine::TypeInfo* mType = nullptr;
    std::string mUrl;
    std::string mDesc;
    LoadResult mResult;
    std::list<LoaderDelgate> mAfterFinishedCallbacks;
    std::shared_ptr<Engine::Coroutine> mRoutine;
    Engine::Ref<LoadedAssetDebugger> mDebugTrack;

    std::optional<IdleList::iterator> mIdlePlace;
    double mIdleSince = 0;
    float mInitTiming = -1;
    float mFinishTiming = -1;
    int mRefCount = 0;
    bool mInited = false;
    bool mCompleted = false;
    bool mDisposed = false;
};

}  // namespace Zentho::Asset
