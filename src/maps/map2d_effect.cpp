/*
 * Places a map's effects on three depth layers and loads each template only when the camera first
 * reaches its place. The manager fills its lists without loading; `UpdateEffect` starts the loads,
 * `OnLoaded` hangs the arriving copy under its layer, and `CheckShow` then switches it with the
 * camera bounds. Loads answer through a weak pointer, so an effect may be released or gone before
 * its copy comes.
 */
#include "maps/map2d_effect.h"

#include "assets/asset_manager.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"

using namespace Engine;
using Zentho::Asset::AssetManager;

namespace Zentho {

void Map2DEffect::Describe(TypeBuilder<Map2DEffect>& type) {
    // Scripts find it in the global module.
    type.Name("Map2DEffect")
        .Field("effectData", &Map2DEffect::effectData)
        .Field("effectRoot", &Map2DEffect::effectRoot)
        .Static("New", [](Ref<Transform> root,
                          GridMapEffectData data) { return std::make_shared<Map2DEffect>(root, std::move(data)); })
        .Method("SetShow", &Map2DEffect::SetShow)
        .Method("CheckShow", &Map2DEffect::CheckShow)
        .Method("Release", &Map2DEffect::Release);
}

Map2DEffect::Map2DEffect(Ref<Transform> root, GridMapEffectData data) : effectData(std::move(data)), effectRoot(root) {}

void Map2DEffect::SetShow(bool isShow) {
    // `mLoaderDelgate` goes along with the load and doubles as the mark that one was started;
    // hiding never starts one.
    if (isShow && !mLoaderDelgate) {
        const std::weak_ptr<Map2DEffect> self = weak_from_this();
        AssetManager::LoadAsset(
            effectData.name, "",
            [self](const std::string&, Held<Object> object) {
                if (const auto effect = self.lock()) effect->OnLoaded(object);
                // An answer after the effect itself is gone leaves no copy behind.
                else if (const auto copy = object.As<GameObject>(); copy && copy->scene().IsValid())
                    Engine::Destroy(copy);
            },
            mLoaderDelgate);
    }
    // Before the copy arrives there is nothing to switch and the wish is not kept; the next
    // `CheckShow` after the arrival sets the state.
    if (mEffect) mEffect->SetActive(isShow);
}

void Map2DEffect::CheckShow(const Bounds& cameraBounds) {
    if (!effectRoot || !mEffect) return;
    // The place is tested at z 0, so bounds that do not span that depth hide the effect whatever
    // its x and y.
    SetShow(cameraBounds.Contains({effectData.pos.x, effectData.pos.y, 0}));
}

void Map2DEffect::OnLoaded(const Held<Object>& object) {
    const auto copy = object.As<GameObject>();
    if (!copy) return;
    // A copy that arrives after its effect was released would otherwise stay in the scene for good.
    if (!effectRoot) {
        Engine::Destroy(copy);
        return;
    }
    mEffect = copy;
    Transform& placed = *copy->transform();
    // Parented first, so that the local scale and position count from the layer: with a local z of
    // 0 the copy takes its layer's depth, such as 90 under `bg`.
    placed.SetParent(effectRoot);
    placed.SetRotation(Euler(effectData.rotation));
    placed.SetLocalScale(effectData.scale);
    placed.SetLocalPosition({effectData.pos.x, effectData.pos.y, 0});
}

void Map2DEffect::Release() {
    if (mEffect) Engine::Destroy(mEffect);
    mEffect = nullptr;
    // Giving the template back takes the loader, so `mLoaderDelgate` is cleared only afterwards.
    if (mLoaderDelgate) AssetManager::UnLoadAsset(effectData.name, true, true, mLoaderDelgate);
    // The empty root marks the release: `OnLoaded` destroys a late copy, and `UpdateEffect` starts
    // no load.
    effectRoot = nullptr;
    mLoaderDelgate = {};
}

Map2DEffectManager::Map2DEffectManager(std::string name, Ref<GameObject> mapObject)
    : mapName(std::move(name)), map(mapObject) {
    root = GameObject::New("MapEffect" + mapName);
    // Points at the fields themselves, so the loop below fills them; `kNames` must keep the same
    // order.
    const std::pair<Ref<GameObject>*, int> layers[] = {{&bg, BG_Z}, {&fg, FG_Z}, {&tg, TG_Z}};
    constexpr const char* kNames[] = {"bg", "fg", "tg"};
    for (int i = 0; i < 3; ++i) *layers[i].first = GameObject::New(kNames[i]);
    for (const auto& [layer, z] : layers) {
        Transform& placed = *(*layer)->transform();
        placed.SetParent(root->transform());
        placed.SetPosition({0, 0, static_cast<float>(z)});
        placed.SetLocalScale({1, 1, 1});
    }
}

namespace {

void Append(std::vector<std::shared_ptr<Map2DEffect>>& to, const Ref<GameObject>& layer,
            const std::vector<GridMapEffectData>& list) {
    for (const auto& data : list) to.push_back(std::make_shared<Map2DEffect>(layer->transform(), data));
}

}  // namespace

void Map2DEffectManager::LoadBgEffect(const std::vector<GridMapEffectData>& list) {
    Append(bgList, bg, list);
}
void Map2DEffectManager::LoadFgEffect(const std::vector<GridMapEffectData>& list) {
    Append(fgList, fg, list);
}
void Map2DEffectManager::LoadTgEffect(const std::vector<GridMapEffectData>& list) {
    Append(tgList, tg, list);
}

void Map2DEffectManager::SetMapEffectNodeActive(bool active) {
    for (const auto& layer : {bg, fg})
        if (layer) layer->SetActive(active);
}

void Map2DEffectManager::SetMapEffectGoActive(bool show) {
    if (root) root->SetActive(show);
}

void Map2DEffectManager::UpdateEffect(const Bounds& cameraBounds) {
    for (auto* list : {&bgList, &fgList, &tgList})
        for (const auto& effect : *list) {
            const Vector3 place{effect->effectData.pos.x, effect->effectData.pos.y, 0};
            // `CheckShow` returns early while there is no copy, so the first load has to be
            // started here.
            if (effect->effectRoot && !effect->loadStarted() && cameraBounds.Contains(place)) effect->SetShow(true);
            effect->CheckShow(cameraBounds);
        }
}

void Map2DEffectManager::Release() {
    for (auto* list : {&bgList, &fgList, &tgList}) {
        for (const auto& effect : *list) effect->Release();
        list->clear();
    }
    if (root) Engine::Destroy(root);
    // With the lists empty and the roots cleared, a second call does nothing.
    root = bg = fg = tg = nullptr;
}

}  // namespace Zentho
