/*
 * Gathers the script-facing classes, from touch input to preferences and utilities, into a single
 * registration call; a class left out of its list is not registered here.
 */
#include "script_host/script_host_types.h"

#include "script_host/asset_proxy.h"
#include "script_host/emmy_debugger.h"
#include "script_host/input_touch.h"
#include "script_host/net_proxy.h"
#include "script_host/player_prefs_proxy.h"
#include "script_host/script_util.h"

namespace Zentho {

void RegisterScriptHostTypes() {
    Engine::RegisterTypes<EmmyDebugger, Zentho::Event::Finger, Zentho::Event::InputTouch, Lua::AssetProxy,
                          Lua::NetProxy, Lua::PlayerPrefsProxy, Scripting::Util>();
}

}  // namespace Zentho
