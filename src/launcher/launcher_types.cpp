/*
 * Passes the launcher's components, label kinds and progress record to the engine's type
 * registration.
 */
#include "launcher/launcher_types.h"

#include "launcher/check_res_manager.h"
#include "launcher/update_panel.h"

void Zentho::RegisterLauncherTypes() {
    using namespace Launcher;
    Engine::RegisterTypes<CheckResManager, UpdatePanel, UpdatePanel::DesType, ProgressData>();
}
