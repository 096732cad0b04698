/*
 * Hands the types of this folder to the engine's type registry in a single call, so that the
 * descriptions each type gives in its own Describe take effect together. The headers above are
 * needed because the template list takes the complete types.
 */
#include "maps/maps_types.h"

#include "maps/followers.h"
#include "maps/grid_map_tools.h"
#include "maps/map2d.h"
#include "maps/map2d_camera.h"
#include "maps/map2d_walker.h"
#include "maps/map3d.h"
#include "maps/path_grid_manager.h"
#include "maps/sprite_effects.h"

namespace Zentho {

void RegisterMapsTypes() {
    // Base types stand ahead of the types built on them, as SpriteMoveBase before MoveToPoint and
    // MP_Line. A new described type has to be added here as well.
    Engine::RegisterTypes<
        PathFinder, PathGridManager, Map2D, Map2DTile, Map2DEffect, Map2DWalker, Map2DCamera, GridMapConfig,
        GridMapEffectData, GridMapTransferData, LimitArea, FollowTarget, DelayDestroy, DelayPlay, CameraLayerCulling,
        SkeletonBoneComponent, SkeletonHelper, Pos_Type, SpriteMoveShape, SpriteMoveType, SpriteTriggerEventType,
        SpriteDestroyType, MountType, SpriteMoveBase, MoveToPoint, MP_Line, MP_ThrowLine, MoveToTarget, MT_Line,
        SpriteTriggerEventBase, STE_Interval, STE_ReachTarget, SpriteDestroyBase, SD_Time, SD_Action, SD_TriggerCount,
        SD_ReachTarget, Body, SceneStaticPoint, ActionCommon, Ball, CombatUnit, SpriteRoot, Map3DConfig,
        Map3DHeightData, Map3DRenderData, Map3DModelLightData, Map3DLightmapData, PrefabLightmapData::RendererInfo,
        PrefabLightmapData, PrefabLightmapGenerator, Map3D, Map3DWalker, Map3DScene, GridMapAreaTool, GridMapBrushTool,
        GridMapBuildChecker, GridMapSceneListener, Map2DConfig>();
}

}  // namespace Zentho
