#include "foundation/foundation_types.h"

#include "engine/scene/scene_types.h"
#include "foundation/always_destroy_behaviour.h"
#include "foundation/application_util.h"
#include "foundation/bit_flag_set_proxy.h"
#include "foundation/compare_with_engine_coroutine.h"
#include "foundation/convert_util.h"
#include "foundation/editor_support.h"
#include "foundation/game_clock.h"
#include "foundation/http_helper.h"
#include "foundation/localization.h"
#include "foundation/look_at_target.h"
#include "foundation/singleton_root.h"
#include "foundation/utf8_dictionary.h"

namespace Zentho {

void RegisterFoundationTypes() {
    using namespace Base;
    using namespace Locale;
    using namespace Utilities;
    using namespace Utils;
    Engine::RegisterSceneTypes();
    Engine::RegisterTypes<AlwaysDestroyBehaviour, AlwaysDestroyUIBehaviour, CompareWithEngineCoroutine, ConvertUtil,
                          ApplicationUtil, BitFlagSetProxy, GameClock, HttpHelper, LangID, Localization, LookAtTarget,
                          RegionID, SingletonRoot, TestCompression, TextEncoding, UTF8Dictionary>();
}

}  // namespace Zentho
