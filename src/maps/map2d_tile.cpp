#include "maps/map2d_tile.h"

#include "assets/asset_manager.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"

using namespace Engine;
using Zentho::Asset::AssetManager;

namespace Zentho {
namespace {

/// What a load answered and nobody shows: a template's copy would otherwise stay in the scene.
void DropCopy(const Held<Object>& object) {
    if (const auto copy = object.As<GameObject>(); copy && copy->scene().IsValid()) Engine::Destroy(copy);
}

/// The picture that a load answered. Anything else is an error line, and a template's copy leaves the scene at once:
/// map configurations come with downloaded content.
std::shared_ptr<Texture> PictureOf(const std::string& path, const Held<Object>& object) {
    if (!object) return nullptr;
    if (auto texture = AsAsset<Texture>(object)) return texture;
    Log::Error("地图图片{0}不是图片", path);
    DropCopy(object);
    return nullptr;
}

}  // namespace

void Map2DTile::Describe(TypeBuilder<Map2DTile>& type) {
    // Scripts find it in the global module.
    type.Name("Map2DTile")
        .StaticField("mapTilePath", &Map2DTile::mapTilePath)
        .StaticField("mapTileGo", &Map2DTile::mapTileGo)
        .StaticField("tilePrefab", &Map2DTile::tilePrefab)
        .Field("gameObject", &Map2DTile::gameObject)
        .Field("transform", &Map2DTile::transform)
        .Field("isRecycle", &Map2DTile::isRecycle)
        .Static("Get", &Map2DTile::Get)
        .Static("Destroy", &Map2DTile::Destroy)
        .Method("Load", &Map2DTile::Load)
        .Method("Reinit", &Map2DTile::Reinit)
        .Method("SetTexture", &Map2DTile::SetTexture)
        .Method("Recycle", &Map2DTile::Recycle, Defaults(false))
        .Static("New", [](Ref<GameObject> gameObject, bool useCache) {
            return std::make_shared<Map2DTile>(gameObject, useCache);
        });
}

Map2DTile::Map2DTile(Ref<GameObject> gameObject, bool useCache) : gameObject(gameObject), useCache(useCache) {
    if (!gameObject) return;
    transform = gameObject->transform();
    transform->SetParent(PoolRoot());
    mRender = gameObject->GetComponent<MeshRenderer>();
    if (!mRender) return;
    mMat = mRender->material();
    mMat->SetMainTexture(nullptr);
    mRender->SetEnabled(false);
}

Ref<Transform> Map2DTile::PoolRoot() {
    if (!mapTileGo) {
        mapTileGo = GameObject::New("MapTile");
        mapTileGo->SetActive(false);
        mapTileTrans = mapTileGo->transform();
        mapTileTrans->SetPosition({});
    }
    return mapTileTrans;
}

std::shared_ptr<Map2DTile> Map2DTile::Get(bool useCache) {
    PoolRoot();
    while (useCache && !sCacheTiles.empty()) {
        auto tile = std::move(sCacheTiles.back());
        sCacheTiles.pop_back();
        // A scene change may have taken the pool root, and the pooled objects with it.
        if (!tile->gameObject) continue;
        tile->isRecycle = false;
        return tile;
    }
    if (!tilePrefab) {
        tilePrefab = AssetManager::LoadAsset(mapTilePath, true).As<GameObject>();
        // Without a template a tile is a bare renderer, which shows nothing until it is given a mesh.
        if (!tilePrefab) {
            tilePrefab = GameObject::New("maptile");
            tilePrefab->AddComponent<MeshRenderer>();
        }
        tilePrefab->SetActive(false);
    }
    const Ref<GameObject> clone = Instantiate(tilePrefab);
    clone->SetActive(true);
    return std::make_shared<Map2DTile>(clone, useCache);
}

void Map2DTile::Destroy() {
    Engine::Destroy(mapTileGo);
    Engine::Destroy(tilePrefab);
    mapTileGo = nullptr;
    mapTileTrans = nullptr;
    tilePrefab = nullptr;
    sCacheTiles.clear();
    sWaiting.clear();
}

void Map2DTile::Load(std::string path, bool sync) {
    if (!gameObject) return;
    Unload();
    loadPath = std::move(path);
    if (sync) {
        Show(PictureOf(loadPath, AssetManager::LoadAsset(loadPath, true)));
        return;
    }
    mWaiting = true;
    sWaiting.push_back(weak_from_this());
    StartWaitingLoads();
}

void Map2DTile::StartWaitingLoads() {
    std::erase_if(sLoading, [](const std::weak_ptr<Map2DTile>& entry) {
        const auto tile = entry.lock();
        return !tile || !tile->mLoading || !tile->gameObject;
    });
    while (std::ssize(sLoading) < kLoadsAtOnce && !sWaiting.empty()) {
        const auto tile = sWaiting.front().lock();
        sWaiting.pop_front();
        // Unloaded, recycled or loading another picture since: its place is skipped.
        if (tile && tile->mWaiting && tile->gameObject) tile->StartLoad();
    }
}

void Map2DTile::StartLoad() {
    mWaiting = false;
    mLoading = true;
    sLoading.push_back(weak_from_this());
    const std::weak_ptr<Map2DTile> self = weak_from_this();
    const auto ready = AssetManager::LoadAsset(
        loadPath, "",
        [self](const std::string& delivered, Held<Object> object) {
            const auto tile = self.lock();
            tile ? tile->OnLoaded(delivered, object) : DropCopy(object);
            StartWaitingLoads();
        },
        mLoaderDelgate);
    // A picture that some tile loaded before is there at once.
    if (ready) {
        mLoading = false;
        Show(PictureOf(loadPath, ready));
    }
}

void Map2DTile::OnLoaded(const std::string& path, const Held<Object>& object) {
    // The picture asked for last, and no other: a name test would take tile 1_1's for tile 1_10's.
    // Also no second answer for a picture that was there at once.
    if (loadPath.empty() || ToLower(path) != ToLower(loadPath) || !std::exchange(mLoading, false)) {
        DropCopy(object);
        return;
    }
    Show(PictureOf(loadPath, object));
}

void Map2DTile::Show(std::shared_ptr<Texture> texture) {
    if (!texture || !mRender) return;
    texture->wrapMode = TextureWrapMode::Clamp;
    SetTexture(std::move(texture));
}

void Map2DTile::SetTexture(std::shared_ptr<Texture> texture) {
    if (!gameObject || !mRender) return;
    mRender->SetEnabled(true);
    mMat->SetMainTexture(std::move(texture));
}

void Map2DTile::Unload() {
    if (mLoaderDelgate && !loadPath.empty()) AssetManager::UnLoadAsset(loadPath, true, false, mLoaderDelgate);
    mLoaderDelgate = {};
    loadPath.clear();
    mWaiting = false;
    // The loading thread may still be at it, but the tile no longer waits for it: the next one may start, once the
    // frame has dropped all that it drops.
    if (std::exchange(mLoading, false)) FrameLoop::Post(&Map2DTile::StartWaitingLoads);
}

void Map2DTile::Recycle(bool destroy) {
    if (!gameObject || isRecycle) return;
    isRecycle = true;
    Unload();
    if (mRender) {
        mMat->SetMainTexture(nullptr);
        mRender->SetEnabled(false);
    }
    if (destroy || !useCache) {
        Engine::Destroy(gameObject);
        gameObject = nullptr;
        transform = nullptr;
        return;
    }
    transform->SetParent(PoolRoot());
    sCacheTiles.push_back(shared_from_this());
}

}  // namespace Zentho
