/*
 * Builds a small map for the tests that derive from it and loads it on request. The constructor
 * registers the map types and writes the scene's JSON, path grid, templates and tile pictures as
 * packed content. LoadDemo starts that content on its first call and loads the map into the shared
 * test world, so tests can read their coordinates off the drawing below.
 */
#pragma once

#include <gmock/gmock.h>

#include "assets/packed_content.h"
#include "engine/pathfinding/node_flags.h"
#include "maps/map2d.h"
#include "maps/maps_types.h"
#include "maps/path_grid_manager.h"

using namespace Engine;
using namespace Zentho;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

/// The map "demo": 4 × 3 tiles of 2.56 units, and a path grid of 1-unit cells over 10 × 7 of them:
///
///     row 6   ..........
///         5   .####.....
///         4   .#..#.~~..      ~ sky
///         3   .#..#.....
///         2   ....#.33..      3 see-through ground
///         1   .####.....
///         0   ..........
class MapFixture : public testing::Test {
protected:
    // The top row comes first, so the last line of the text is row 0 of the drawing.
    static constexpr std::string_view kGrid =
        "..........\n.####.....\n.#..#.~~..\n.#..#.....\n....#.33..\n.####.....\n..........\n";

    MapFixture() {
        RegisterMapsTypes();
        content.Write("Data/Config/Scene/demo/map2d.json", R"({"id": "demo", "xTile": 4, "yTile": 3,
            "transferList": [{"idx": 7, "pos": {"x": 8, "y": 1}, "size": {"x": 2, "y": 2}},
                             {"idx": 8, "pos": {"x": 9, "y": 1}, "size": {"x": 2, "y": 2}}],
            "fgEffectList": [{"name": "Effects/Glow.template", "pos": {"x": 3, "y": 3}, "scale": {"x": 2, "y": 2, "z": 2}}],
            "tfEffectList": [{"name": "Effects/Glow.template", "pos": {"x": 40, "y": 40}}]})");
        std::string grid;
        // Ground becomes 1, wall 0 and sky 2, while the 3s and the line breaks pass through: the
        // row ....#.33.. is written as 1111013311.
        for (const char cell : kGrid) grid += cell == '.' ? '1' : cell == '#' ? '0' : cell == '~' ? '2' : cell;
        content.Write("Data/Config/Scene/demo/nav.grid", grid);
        content.Write("Res/Scene/Prefab/maptile.template", R"({"name": "maptile",
            "components": [{"$type": "Engine.MeshFilter"}, {"$type": "Engine.MeshRenderer"}]})");
        content.Write("Res/Effects/Glow.template", R"({"name": "Glow"})");
        // Twelve pictures, one for each tile of the 4 × 3 that the JSON declares.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y)
                content.WritePicture(Format("Res/Scene/Map2d/demo/tilemap/tile_demo_{0}_{1}.png", x, y), 2, 2);
    }

    /// A map object with the demo map loaded.
    Ref<Map2D> LoadDemo(bool sync = true, Vector2 at = {}) {
        // Keeps a second LoadDemo in the same test from starting the content again.
        if (!started) {
            content.Start();
            started = true;
        }
        auto map = world.Add<Map2D>();
        map->Load("demo", "demo", at, sync);
        return map;
    }

    // Declared before the content, which is built on it and is destroyed first.
    TestWorld world;
    PackedContent content{world};
    bool started = false;
};
