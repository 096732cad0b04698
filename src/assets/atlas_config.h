#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/settings_object.h"
#include "engine/content/sprite.h"

namespace Zentho::Asset {

/// Says where each sprite that is asked for by name is to be found. The packer fills it in from the two folder lists.
class AtlasConfig final : public Engine::SettingsObject {
public:
    struct SpriteConfig {
        static void Describe(Engine::TypeBuilder<SpriteConfig>& type);

        /// A sprite that is in no atlas, and is loaded with the configuration.
        std::shared_ptr<Engine::Sprite> rawSprite;
        /// Otherwise, the bundle that holds it.
        std::string atlasPath;
    };

    static void Describe(Engine::TypeBuilder<AtlasConfig>& type);

    static constexpr std::string_view kPath = "Textures/atlas_config.asset";

    std::string PathClip;
    /// The folders of loose sprites, and those of atlases.
    std::vector<std::string> SpritePaths;
    std::vector<std::string> AtlasPaths;

    /// Null for an unknown name.
    const SpriteConfig* GetSpriteConfig(std::string_view name) const;
    void AddSpriteConfig(std::string name, SpriteConfig sc);

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

private:
    std::map<std::string, SpriteConfig, std::less<>> mSpriteDic;
    /// The stored form of the map.
    std::vector<std::string> mKeys;
    std::vector<SpriteConfig> mValues;
};

}  // namespace Zentho::Asset
