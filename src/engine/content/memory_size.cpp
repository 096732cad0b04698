/*
 * Tries the asset kinds that hold bulk data one after another; a texture counts 4 bytes a pixel,
 * so 64 by 64 pixels give 16384.
 */
#include "engine/content/memory_size.h"

#include "engine/content/asset_bundle.h"
#include "engine/content/audio_clip.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"

namespace Engine {

size_t RuntimeMemorySize(Ref<Object> object) {
    if (const auto texture = object.As<Texture>()) return std::span(texture->picture().pixels).size_bytes();
    if (const auto clip = object.As<AudioClip>()) return clip->pcm().size_bytes();
    if (const auto text = object.As<TextAsset>()) return text->bytes().size();
    if (const auto bundle = object.As<AssetBundle>()) return bundle->dataSize();
    return 0;
}

}  // namespace Engine
