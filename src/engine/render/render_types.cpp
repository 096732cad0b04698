/*
 * Registers the render types with the reflection system, and adds to `Texture` and `Log` the
 * functions that need the renderer.
 */
#include "engine/render/render_types.h"

#include "engine/content/content_types.h"
#include "engine/core/log.h"
#include "engine/render/debug_lines.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/video_player.h"

namespace Engine {
namespace {

void ReadActivePixels(Texture& texture, Rect area, int x, int y) {
    // `area` says what is read, while `x` and `y` say where it lands in the texture.
    texture.Paste(Graphics::ReadPixels(RenderTexture::active.get(), area), x, y);
}

}  // namespace

void RegisterRenderTypes() {
    // `Camera` stands for the whole set: once it is known, a further call does nothing.
    if (FindType(TypeOf<Camera>().name)) return;
    // Comes first because the lists below do not name `Texture`, which is extended further down.
    RegisterContentTypes();
    RegisterTypes<Shader, Material, MaterialPropertyBlock, Mesh, BindPose, RenderTexture>();
    RegisterTypes<Camera, CameraClearFlags, Ray, SortingLayer, Gizmos>();
    RegisterTypes<Light, LightType, RenderSettings, AmbientMode, FogMode, LightmapSettings, LightmapData,
                  LightmapsMode>();
    RegisterTypes<Renderer, SpriteRenderer, SpriteMask, SpriteMaskInteraction, MeshFilter, MeshRenderer,
                  SkinnedMeshRenderer, BlendWeights, Terrain>();
    RegisterTypes<VideoPlayer, VideoRenderMode, VideoSource, VideoAspectRatio>();
    Extend<Texture>().Method("ReadPixels", ReadActivePixels, Defaults(0, 0));
    Extend<Log>().Static("DrawLine", DrawDebugLine, Defaults(kWhite, 0));
}

}  // namespace Engine
