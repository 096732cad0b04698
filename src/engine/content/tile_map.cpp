/*
 * Turns the JSON of a tile map into layers of plain tile numbers, and looks tiles up by layer name
 * and cell. Read checks the map's own sizes, then passes each entry of type "tilelayer" to
 * ReadLayer, which checks the tile count against the grid. Lookups answer 0 instead of failing.
 */
#include "engine/content/tile_map.h"

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/reflect/type_builder.h"

namespace Engine::TileMaps {
namespace {

/// The bits that say how a tile is flipped.
constexpr std::uint32_t kFlipBits = 0xE0000000;

// A missing or mistyped field throws the JSON library's own exception, which Read rewords. The
// limit of 32768 keeps a layer's cell count within 2^30.
int Size(const Json& document, const char* name) {
    const int size = document.at(name).get<int>();
    if (size < 0 || size > 1 << 15) throw Exception(Format("A tile map's {0} of {1} is out of range", name, size));
    return size;
}

TileLayer ReadLayer(const Json& document) {
    // The defaults stand in for absent fields only; one of the wrong type still throws. Width and
    // height have no default.
    TileLayer layer{.name = document.value("name", ""),
                    .width = Size(document, "width"),
                    .height = Size(document, "height"),
                    .visible = document.value("visible", true),
                    .opacity = document.value("opacity", 1.0f)};
    for (const Json& tile : document.at("data")) {
        // Read as unsigned because the flags fill the top three bits: 0x80000005 becomes 5. What
        // is left is at most 0x1FFFFFFF, so it fits an int.
        layer.tiles.push_back(static_cast<int>(tile.get<std::uint32_t>() & ~kFlipBits));
    }
    if (layer.tiles.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height)) {
        throw Exception(Format("The tile layer \"{0}\" has {1} tiles for {2} by {3} cells", layer.name,
                               layer.tiles.size(), layer.width, layer.height));
    }
    return layer;
}

}  // namespace

void TileLayer::Describe(TypeBuilder<TileLayer>& type) {
    type.Name("TileMaps.TileLayer")
        .Field("name", &TileLayer::name)
        .Field("width", &TileLayer::width)
        .Field("height", &TileLayer::height)
        .Field("visible", &TileLayer::visible)
        .Field("opacity", &TileLayer::opacity)
        .Field("tiles", &TileLayer::tiles)
        .Method("GetTile", &TileLayer::GetTile);
}

int TileLayer::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // In a layer 10 cells wide, (3, 2) is cell 2 * 10 + 3 = 23. The fields are public, so `tiles`
    // may not match the size, hence the second check.
    const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return cell < tiles.size() ? tiles[cell] : 0;
}

void TileMap::Describe(TypeBuilder<TileMap>& type) {
    type.Name("TileMaps.TileMap")
        .Field("width", &TileMap::width)
        .Field("height", &TileMap::height)
        .Field("tileWidth", &TileMap::tileWidth)
        .Field("tileHeight", &TileMap::tileHeight)
        .Field("layers", &TileMap::layers)
        .Method("GetTile", &TileMap::GetTile);
}

int TileMap::GetTile(std::string_view layer, int x, int y) const {
    // The first layer wins when several share a name.
    const auto found = std::ranges::find(layers, layer, &TileLayer::name);
    return found != layers.end() ? found->GetTile(x, y) : 0;
}

void TileMapImporter::Describe(TypeBuilder<TileMapImporter>& type) {
    type.Name("TileMaps.TileMapImporter").Static("Read", Read);
}

std::shared_ptr<TileMap> TileMapImporter::Read(std::string_view json) {
    const Json document = ParseJson(json, "tile map");
    try {
        auto map = std::make_shared<TileMap>();
        map->width = Size(document, "width");
        map->height = Size(document, "height");
        map->tileWidth = Size(document, "tilewidth");
        map->tileHeight = Size(document, "tileheight");
        for (const Json& layer : document.at("layers")) {
            // An entry without a type is skipped like one of another type, and its contents are
            // not checked.
            if (layer.value("type", "") == "tilelayer") map->layers.push_back(ReadLayer(layer));
        }
        return map;
    } catch (const Json::exception& fault) {
        throw Exception(Format("This is no tile map: {0}", fault.what()));
    }
}

}  // namespace Engine::TileMaps
