/*
 * Reads tile maps from JSON text and looks tiles up by layer and cell. Good input must give 0 for
 * whatever lies outside a grid, and bad input must end in an Exception, not in a half-read map.
 */
#include "engine/content/tile_map.h"

#include <gmock/gmock.h>

#include "engine/core/exception.h"

using namespace Engine;
using namespace Engine::TileMaps;

namespace {

TEST(TileMapImporter, KeepsTheGridsOfTilesWithoutTheirFlipFlags) {
    // The last tile of Ground is 2147483654, which is 2^31 + 6. The top bit is a flip flag, so the
    // tile to keep is 6. The object group is no grid and is dropped, which leaves two layers.
    const auto map = TileMapImporter::Read(R"({"width": 3, "height": 2, "tilewidth": 32, "tileheight": 16,
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 3, "height": 2, "data": [1, 2, 3, 4, 5, 2147483654]},
                   {"type": "objectgroup", "name": "Spawns", "objects": []},
                   {"type": "tilelayer", "name": "Roofs", "width": 1, "height": 1, "visible": false, "data": [9]}]})");
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->tileHeight, 16);
    ASSERT_EQ(map->layers.size(), 2);
    EXPECT_FALSE(map->layers[1].visible);
    // Cell (2, 1) is index 1 * 3 + 2 = 5. Cell (3, 0) would be index 3, the first tile of the next
    // row, so x has to be checked against the width and not just the index against the size.
    const std::tuple<std::string_view, int, int, int> cells[] = {
        {"Ground", 0, 0, 1},  {"Ground", 2, 0, 3}, {"Ground", 2, 1, 6}, {"Ground", 3, 0, 0},
        {"Ground", 0, -1, 0}, {"Roofs", 0, 0, 9},  {"Spawns", 0, 0, 0},
    };
    for (const auto& [layer, x, y, tile] : cells) EXPECT_EQ(map->GetTile(layer, x, y), tile) << layer << x << y;

    TileLayer cut = map->layers[0];
    // With two tiles left, index 5 passes the checks on width and height but lies past the end of
    // the data.
    cut.tiles.resize(2);
    EXPECT_EQ(cut.GetTile(2, 1), 0);
}

TEST(TileMapImporter, RefusesWhatIsNoMap) {
    // In order: no object, no layers, a negative width, three tiles for a 2 by 2 layer, a tile
    // that is no number, and broken JSON.
    const char* documents[] = {
        "[]",
        R"({"width": 1, "height": 1, "tilewidth": 8, "tileheight": 8})",
        R"({"width": -1, "height": 1, "tilewidth": 8, "tileheight": 8, "layers": []})",
        R"({"width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
            "layers": [{"type": "tilelayer", "width": 2, "height": 2, "data": [1, 2, 3]}]})",
        R"({"width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
            "layers": [{"type": "tilelayer", "width": 1, "height": 1, "data": ["x"]}]})",
        "{",
    };
    for (const char* document : documents) EXPECT_THROW(TileMapImporter::Read(document), Exception) << document;
}

}  // namespace
