#include <cstdio>

#include "assets/packed_content.h"
#include "maps/map2d.h"
#include "maps/maps_types.h"
#include "support/measure.h"

using namespace Engine;
using namespace Zentho;

namespace {

constexpr int kTiles = 100;

/// A map of 100 × 100 tiles with no pictures: streaming hands tiles out and back all the same.
Ref<Map2D> LoadWideMap(TestWorld& world, PackedContent& content) {
    RegisterMapsTypes();
    content.Write("Data/Config/Scene/wide/map2d.json", Format(R"({{"xTile": {0}, "yTile": {0}}})", kTiles));
    content.Write("Data/Config/Scene/wide/nav.grid", "1\n");
    content.Write("Res/Scene/Prefab/maptile.template", R"({"components": [{"$type": "Engine.MeshRenderer"}]})");
    content.Start();
    const auto map = world.Add<Map2D>();
    map->Load("wide", "wide", {}, false);
    return map;
}

}  // namespace

int main() {
    TestWorld world;
    PackedContent content(world);
    Log::SetSink(nullptr);
    const auto map = LoadWideMap(world, content);
    // A map that did not load streams nothing, and every figure below would be met by nothing.
    if (map->xTile != kTiles) {
        std::fputs("the wide map did not load\n", stderr);
        return 1;
    }
    Map2D::cameraHalfWidth = 8.9f;
    Map2D::cameraHalfHeight = 5;

    // Corner to corner at 8 units a second, one streaming step a frame, as the camera drives it.
    const float across = map->width;
    int most = 0;
    for (float travelled = 0; travelled < across * 1.41f; travelled += 8 * 0.02f) {
        const float at = travelled / 1.41f;
        map->CallLateUpdate({at, at, 0}, false);
        world.Step();
        most = std::max(most, map->liveTiles());
    }
    // The unload window of factor 1.3 spans 10 columns and 6 rows; one more of each while tiles are handed back.
    ReportLimit("most live tiles on a walk across 100 × 100 tiles", most, 11 * 7, "tiles");
    ReportLimit("tiles made for that walk", static_cast<double>(Map2DTile::pooled() + map->liveTiles()), 11 * 7 + 11,
                "tiles");
}
