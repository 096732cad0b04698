#pragma once

#include <memory>
#include <mutex>

#include "engine/content/bundle_archive.h"
#include "engine/reflect/type_info.h"

namespace Engine {

/// One entry of a loaded bundle and the object that has been made of it. Main thread only, but for `Decode`.
class StoredAsset {
public:
    StoredAsset(BundleEntry entry, std::string address) : mEntry(std::move(entry)), mAddress(std::move(address)) {}

    const BundleEntry& entry() const { return mEntry; }
    bool Is(const TypeInfo& type) const;

    /// The object, if it has been made and is still there.
    Held<Object> Loaded() const;
    /// Does the slow part of `Load` beforehand, on any thread. A failure is left for `Load` to report.
    void Decode();
    /// Makes the object unless it is there, and holds it. Throws with the asset's path.
    Held<Object> Load();

    /// Stops holding the object. `Load` gives the same one again for as long as somebody else holds it.
    void Release();
    void DestroyLoaded();

private:
    std::shared_ptr<Asset> Make();
    std::shared_ptr<Asset> MakeBare();
    std::shared_ptr<Asset> TakeDecoded();

    const BundleEntry mEntry;
    const std::string mAddress;

    std::weak_ptr<Asset> mLoaded;
    std::shared_ptr<Asset> mHeld;

    std::mutex mLock;
    /// Guarded by `mLock`.
    std::shared_ptr<Asset> mDecoded;
};

}  // namespace Engine
