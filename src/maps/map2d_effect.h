#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/loader_delegate.h"
#include "engine/core/geometry.h"
#include "engine/scene/game_object.h"
#include "maps/grid_map_config.h"

namespace Zentho {

/// One effect placed on a 2D map. Its template is loaded the first time it is shown.
class Map2DEffect final : public std::enable_shared_from_this<Map2DEffect> {
public:
    static void Describe(Engine::TypeBuilder<Map2DEffect>& type);

    Map2DEffect(Engine::Ref<Engine::Transform> root, GridMapEffectData data);

    GridMapEffectData effectData;
    /// None once released.
    Engine::Ref<Engine::Transform> effectRoot;

    Engine::Ref<Engine::GameObject> effect() const { return mEffect; }
    bool loadStarted() const { return static_cast<bool>(mLoaderDelgate); }

    /// The first show starts the template's load.
    void SetShow(bool isShow);
    /// Shows a loaded effect when its place lies within `cameraBounds`, surface included.
    void CheckShow(const Engine::Bounds& cameraBounds);
    void Release();

private:
    void OnLoaded(const Engine::Held<Engine::Object>& object);

    Engine::Ref<Engine::GameObject> mEffect;
    Asset::LoaderDelgate mLoaderDelgate;
};

/// The effects of one loaded map, on three depth roots under the root "MapEffect" + the map's name.
class Map2DEffectManager final {
public:
    static constexpr int FG_Z = 0;
    static constexpr int BG_Z = 90;
    static constexpr int TG_Z = 90;

    Map2DEffectManager(std::string mapName, Engine::Ref<Engine::GameObject> map);

    std::string mapName;
    Engine::Ref<Engine::GameObject> map;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::GameObject> bg, fg, tg;
    std::vector<std::shared_ptr<Map2DEffect>> bgList, fgList, tgList;

    void LoadBgEffect(const std::vector<GridMapEffectData>& list);
    void LoadFgEffect(const std::vector<GridMapEffectData>& list);
    void LoadTgEffect(const std::vector<GridMapEffectData>& list);
    /// The "bg" and "fg" roots; "tg" stays as it is.
    void SetMapEffectNodeActive(bool active);
    void SetMapEffectGoActive(bool show);
    /// Shows and hides what has loaded, and starts loading what has come into view for the first time.
    void UpdateEffect(const Engine::Bounds& cameraBounds);
    void Release();
};

}  // namespace Zentho
