/*
 * Enters the content classes and enums in the type registry, after the scene types, so that they
 * can be looked up by name.
 */
#include "engine/content/content_types.h"

#include "engine/content/asset_bundle.h"
#include "engine/content/asset_bundle_manifest.h"
#include "engine/content/audio_clip.h"
#include "engine/content/font.h"
#include "engine/content/resources.h"
#include "engine/content/settings_object.h"
#include "engine/content/sprite.h"
#include "engine/content/text_asset.h"
#include "engine/content/video_clip.h"
#include "engine/scene/scene_types.h"

namespace Engine {

void RegisterContentTypes() {
    // AssetBundle stands for the whole list: once it is registered, a repeated call returns here
    // and registers nothing twice.
    if (FindType(TypeOf<AssetBundle>().name)) return;
    RegisterSceneTypes();
    RegisterTypes<AssetBundle, AssetBundleCreateRequest, AssetBundleRequest, AssetBundleManifest, Resources, TextAsset,
                  AudioClip, SettingsObject, Texture, TextureWrapMode, FilterMode, Sprite, Font, VideoClip>();
}

}  // namespace Engine
