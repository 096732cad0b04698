#include "maps/maps_types.h"

#include "maps/followers.h"
#include "maps/map2d.h"
#include "maps/map2d_camera.h"
#include "maps/map2d_walker.h"
#include "maps/path_grid_manager.h"

namespace Zentho {

void RegisterMapsTypes() {
    Engine::RegisterTypes<PathFinder, PathGridManager, Map2D, Map2DTile, Map2DEffect, Map2DWalker, Map2DCamera,
                          GridMapConfig, GridMapEffectData, GridMapTransferData, LimitArea, FollowTarget, DelayDestroy,
                          DelayPlay, CameraLayerCulling, SkeletonBoneComponent, SkeletonHelper>();
}

}  // namespace Zentho
