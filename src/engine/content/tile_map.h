#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/described.h"

namespace Engine::TileMaps {

/// One grid of tiles. Cells run row by row from the top left; each holds the number of its tile, 0 for none.
struct TileLayer {
    static void Describe(TypeBuilder<TileLayer>& type);

    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    std::vector<int> tiles;

    /// 0 outside the grid, and for a cell that `tiles` is too short for.
    int GetTile(int x, int y) const;
};

/// A map of tiles: its size in cells, the size of a cell in pixels, and its grids from the back to the front.
class TileMap {
public:
    static void Describe(TypeBuilder<TileMap>& type);

    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<TileLayer> layers;

    /// 0 outside the grid and for a layer that it lacks.
    int GetTile(std::string_view layer, int x, int y) const;
};

/// Reads the JSON that tile editors write for a map. Only its grids of tiles are kept: object layers, image layers,
/// properties and the flags of flipped tiles are left out.
class TileMapImporter {
public:
    static void Describe(TypeBuilder<TileMapImporter>& type);

    /// Throws for a document that is no map, and for a grid whose tiles do not fill it.
    static std::shared_ptr<TileMap> Read(std::string_view json);
};

}  // namespace Engine::TileMaps
