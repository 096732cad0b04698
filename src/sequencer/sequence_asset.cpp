/*
 * Turns the sequencer's relative paths into file bytes and pooled instances. The loaders share one
 * path: a configured root is joined with the given path, the asset is checked for loadability, and
 * an instance comes from the pool keyed by that full path. The full paths are remembered so that
 * `RecycleAll` can destroy those pools. Outside play mode the loaders return null and recycling a
 * single object does nothing.
 */
#include "sequencer/sequence_asset.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "assets/asset_manager.h"
#include "assets/object_pool_manager.h"
#include "assets/path_config_manager.h"
#include "engine/content/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/scene/game_object.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"

namespace Ravo {

using namespace Engine;
using Zentho::Asset::AssetManager, Zentho::Asset::ObjectPoolManager, Zentho::Asset::PathConfigManager;

std::optional<Bytes> DefaultSequenceAsset::GetBytes(const std::string& fileName) {
    return ReadWholeFile(fileName);
}

std::optional<Bytes> SequenceAsset::GetBytes(const std::string& fileName) {
    return AssetManager::LoadData("Config", "Timeline/" + fileName);
}

namespace {

const std::string& AnimationRoot() {
    return FSequenceAdapter::Settings().animation_path_root();
}
const std::string& EffectRoot() {
    return FSequenceAdapter::Settings().effect_path_root();
}
const std::string& SoundRoot() {
    return FSequenceAdapter::Settings().sound_path_root();
}

std::string Joined(const std::string& root, const std::string& path) {
    // Joining "fx" and "hit/a" gives "fx/hit/a". An absolute `path` would replace the root
    // altogether.
    std::string joined = (std::filesystem::path(root) / path).generic_string();
    // Where a backslash is an ordinary file name character, `generic_string` leaves it in. The
    // result keys the pool, so one asset needs one spelling.
    std::replace(joined.begin(), joined.end(), '\\', '/');
    return joined;
}

/// Throws for an instance that is no scene object.
Ref<GameObject> Reset(const Held<Object>& spawned, const std::string& path) {
    if (!spawned) return nullptr;
    const auto object = spawned.As<GameObject>();
    if (!object) throw std::invalid_argument(path + " is no scene object");
    object->transform()->SetLocalPosition(Vector3(0));
    object->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    object->transform()->SetLocalScale(Vector3(1));
    return object;
}

}  // namespace

Held<Object> SequenceAsset::Spawn(std::optional<std::string>& root, const std::string& (*rootOf)(),
                                  const std::string& path) {
    if (!Application::isPlaying) return nullptr;
    // Looked up on first use in play and then kept, so a later change of the settings does not
    // reach this provider.
    if (!root) root = PathConfigManager::GetSubAssetPath(rootOf());
    const std::string assetPath = Joined(*root, path);
    if (!AssetManager::CheckAssetLoadable(assetPath, {}, false)) return nullptr;
    // Listed once however often it is spawned, so `RecycleAll` destroys each pool once.
    if (std::find(mObjectPoolList.begin(), mObjectPoolList.end(), assetPath) == mObjectPoolList.end())
        mObjectPoolList.push_back(assetPath);
    return ObjectPoolManager::Spawn(assetPath, -1, false);
}

Ref<GameObject> SequenceAsset::LoadAnimation(const std::string& path) {
    return Reset(Spawn(mAnimationRoot, &AnimationRoot, path), path);
}

Ref<GameObject> SequenceAsset::LoadEffect(const std::string& path) {
    return Reset(Spawn(mEffectRoot, &EffectRoot, path), path);
}

std::shared_ptr<AudioClip> SequenceAsset::LoadAudioClip(const std::string& path) {
    const auto spawned = Spawn(mSoundRoot, &SoundRoot, path);
    // The cast shares ownership, so the clip outlives the local handle. Another type of asset
    // gives null here rather than an exception.
    return std::dynamic_pointer_cast<AudioClip>(spawned.owner());
}

void SequenceAsset::RecycleObject(Ref<Object> instance) {
    if (Application::isPlaying) ObjectPoolManager::Recycle(Held<Object>(instance));
}

void SequenceAsset::RecycleAll() {
    for (const auto& path : mObjectPoolList) ObjectPoolManager::DestroyPool(path);
    // The cached roots stay; later spawns fill the list afresh.
    mObjectPoolList.clear();
}

}  // namespace Ravo
