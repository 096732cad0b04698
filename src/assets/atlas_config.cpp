/*
 * Looks sprites up in a sorted map, which is not itself a described field, and stores it as two
 * parallel lists, mKeys and mValues. OnBeforeSerialize fills the lists from the map, and
 * OnAfterDeserialize builds the map again from the lists.
 */
#include "assets/atlas_config.h"

#include "engine/core/log.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Asset {

using namespace Engine;

void AtlasConfig::SpriteConfig::Describe(TypeBuilder<SpriteConfig>& type) {
    type.Field("rawSprite", &SpriteConfig::rawSprite, Stored).Field("atlasPath", &SpriteConfig::atlasPath, Stored);
}

void AtlasConfig::Describe(TypeBuilder<AtlasConfig>& type) {
    type.Field("PathClip", &AtlasConfig::PathClip, Stored)
        .Field("SpritePaths", &AtlasConfig::SpritePaths, Stored)
        .Field("AtlasPaths", &AtlasConfig::AtlasPaths, Stored)
        .Field("_keys", &AtlasConfig::mKeys, Stored | Hidden)
        .Field("_values", &AtlasConfig::mValues, Stored | Hidden);
}

const AtlasConfig::SpriteConfig* AtlasConfig::GetSpriteConfig(std::string_view name) const {
    const auto found = mSpriteDic.find(name);
    return found == mSpriteDic.end() ? nullptr : &found->second;
}

void AtlasConfig::AddSpriteConfig(std::string name, SpriteConfig sc) {
    mSpriteDic.insert_or_assign(std::move(name), std::move(sc));
    // An empty key list marks the stored form as stale, so that the next OnBeforeSerialize
    // rebuilds both lists.
    mKeys.clear();
}

void AtlasConfig::OnBeforeSerialize() {
    // Lists that are both filled still match the map, and an empty map leaves them as they are.
    if (mSpriteDic.empty() || (!mKeys.empty() && !mValues.empty())) return;
    mKeys.clear();
    mValues.clear();
    for (const auto& [name, entry] : mSpriteDic) {
        if (entry.rawSprite) Log::Warning("sprite not in atlas, name : {0}", name);
        mKeys.push_back(name);
        mValues.push_back(entry);
    }
}

void AtlasConfig::OnAfterDeserialize() {
    mSpriteDic.clear();
    // Stops at the shorter list, so 3 keys with 2 values give 2 entries. Of two equal keys the
    // later wins.
    for (size_t index = 0; index < std::min(mKeys.size(), mValues.size()); ++index) {
        mSpriteDic.insert_or_assign(mKeys[index], mValues[index]);
    }
}

}  // namespace Zentho::Asset
