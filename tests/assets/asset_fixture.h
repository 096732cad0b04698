#pragma once

#include <gmock/gmock.h>

#include "assets/asset_file_loader.h"
#include "assets/packed_content.h"
#include "assets/scene_loader.h"
#include "engine/content/text_asset.h"
#include "engine/render/sprite_renderer.h"

using namespace Engine;
using namespace Zentho::Asset;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::UnorderedElementsAre;

/// A hero that shows a picture of another bundle, and a party that needs the hero.
class AssetFixture : public testing::Test {
protected:
    static constexpr const char* kHero = "Actors/Hero.template";
    static constexpr const char* kParty = "Actors/Party.template";
    static constexpr const char* kFace = "Art/Face.png";

    /// Stands in a template for any component that names another template.
    struct Spawner final : Behaviour {
        static void Describe(TypeBuilder<Spawner>& type) { type.Name("Spawner").Field("what", &Spawner::what, Stored); }
        Held<GameObject> what;
    };

    AssetFixture() {
        RegisterTypes<Spawner>();
        content.WritePicture("Res/Art/Face.png", 4, 2);
        content.Write("Res/Actors/Hero.template", R"({"transform": {"localPosition": [1, 2, 3]},
            "components": [{"$type": "Engine.SpriteRenderer", "sprite": "asset:Art/Face.png"}]})");
        content.Write("Res/Actors/Party.template",
                      R"({"components": [{"$type": "Spawner", "what": "asset:Actors/Hero.template"}]})");
    }

    /// The keys of the loaders of a class, without those that start-up keeps.
    template <class Loader>
    static std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, loader] : AbstractResourceLoader::GetTypeDict(TypeOf<Loader>())) {
            if (!Contains(key, "atlas_config")) keys.push_back(key);
        }
        return keys;
    }

    AssetCallback Collect() {
        return [this](const std::string&, const Held<Object>& object) { delivered.push_back(object); };
    }

    std::vector<Held<Object>> delivered;
    TestWorld world;
    PackedContent content{world};
};
