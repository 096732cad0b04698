#include "foundation/foundation_types.h"

#include "engine/scene/scene_types.h"
#include "foundation/always_destroy_behaviour.h"
#include "foundation/compare_with_engine_coroutine.h"
#include "foundation/convert_util.h"
#include "foundation/game_clock.h"
#include "foundation/http_helper.h"
#include "foundation/singleton_root.h"

namespace Zentho {

void RegisterFoundationTypes() {
    using namespace Base;
    using namespace Utilities;
    using namespace Utils;
    Engine::RegisterSceneTypes();
    Engine::RegisterTypes<AlwaysDestroyBehaviour, AlwaysDestroyUIBehaviour, CompareWithEngineCoroutine, ConvertUtil,
                          GameClock, HttpHelper, SingletonRoot, TextEncoding>();
}

}  // namespace Zentho
