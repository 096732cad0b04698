#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/json.h"

// A bundle file is a zip archive. Its "index.json" lists the assets,
//
//   {"version": 1, "name": "ui/coin.vq", "assets": [
//       {"folder": "Assets/Res", "path": "UI/Coin.png", "name": "Coin", "type": "Engine.Texture", "hasData": true},
//       {"folder": "Assets/Res", "path": "UI/Coin.png", "name": "Coin", "type": "Engine.Sprite", "document": {...}}]}
//
// and the data of an asset that has some is the file "data/" followed by its path. Everything here is safe on any
// thread, and knows nothing of the types that it names.

namespace Engine {

/// The type names of the entries that are not read member by member.
inline constexpr std::string_view kTemplateEntry = "Engine.GameObject";
inline constexpr std::string_view kSceneEntry = "Engine.Scene";

/// One asset in its stored form. A source file gives one or more, its main asset first.
struct BundleEntry {
    /// The project folder that `path` is relative to.
    std::string folder;
    std::string path;
    std::string name;
    std::string type;
    /// Stored members, a template or a scene.
    std::shared_ptr<const Json> document;
    /// The file of a picture, a sound, a font or a text.
    std::shared_ptr<const Bytes> data;
};

struct BundleArchive {
    std::string name;
    std::vector<BundleEntry> entries;

    /// Checks all of the file, and throws for one that is cut short or damaged.
    static BundleArchive Read(ByteView file);
    /// The same archive always gives the same bytes.
    Bytes Write() const;
};

/// How a document names an asset: "asset:UI/Coin.png" is in a bundle, "resource:UI/Coin.png" is built in, and
/// "asset:UI/Sheet.png#Coin" is one of several that a file gives. Letter case does not count.
struct AssetAddress {
    bool isBuiltIn = false;
    std::string path;
    std::string name;

    /// None for text that is no address.
    static std::optional<AssetAddress> Parse(std::string_view text);
    std::string ToString() const;
};

/// Lower case, with "/" for "\": the form in which content paths are compared.
std::string NormalizedPath(std::string_view path);

/// `path` without the extension of its last segment.
std::string_view WithoutExtension(std::string_view path);
/// The last segment of `path`, without its extension.
std::string_view StemOf(std::string_view path);

}  // namespace Engine
