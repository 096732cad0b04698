#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"
#include "engine/reflect/type_builder.h"

namespace Zentho {

/// An effect placed on a 2D map: the template's address, its place on the map, its turn and its scale.
struct GridMapEffectData {
    static void Describe(Engine::TypeBuilder<GridMapEffectData>& type);
    std::string name;
    Engine::Vector2 pos{};
    Engine::Vector3 rotation{};
    Engine::Vector3 scale{1, 1, 1};
};

/// A portal: a rectangle around `pos` of full width and height `size`.
struct GridMapTransferData {
    static void Describe(Engine::TypeBuilder<GridMapTransferData>& type);
    int idx = 0;
    Engine::Vector2 pos{};
    Engine::Vector2 size{};
};

/// What a 2D map's configuration file says. Vectors are objects with members "x", "y" and "z".
struct GridMapConfig {
    static void Describe(Engine::TypeBuilder<GridMapConfig>& type);

    std::string id;
    std::string mipMap;
    int xTile = 0;
    int yTile = 0;
    std::vector<GridMapEffectData> fgEffectList;
    std::vector<GridMapEffectData> bgEffectList;
    std::vector<GridMapEffectData> tfEffectList;
    std::vector<GridMapTransferData> transferList;

    /// Throws `Exception`, naming `source` and the member at fault, for a document that does not fit.
    static GridMapConfig Parse(std::string_view text, std::string_view source);
};

}  // namespace Zentho
