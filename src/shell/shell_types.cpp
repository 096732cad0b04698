/*
 * Registers the shell's types with the engine in a single call; a further type with a `Describe`
 * has to join this list to be registered here.
 */
#include "shell/shell_types.h"

#include "shell/debug_overlays.h"
#include "shell/empty_level.h"
#include "shell/game_main.h"
#include "shell/initializer.h"
#include "shell/ioo.h"
#include "shell/switch_on_off_elements.h"
#include "shell/switch_on_off_panel.h"
#include "shell/watch_dog.h"

namespace Zentho {

void RegisterShellTypes() {
    Engine::RegisterTypes<EmptyLevel, GameMain, Initializer, ioo, SwitchOnoffKey, WatchDog, SwitchOnOffItem,
                          SwitchOnOffPanel, ShowFPS, DebugSelectZone>();
}

}  // namespace Zentho
