/*
 * Lets scripts ask which platform they run on.
 */
#pragma once

#include "engine/core/application.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Utils {

class ApplicationUtil {
public:
    static void Describe(Engine::TypeBuilder<ApplicationUtil>& type) {
        type.Static("IsWebGL", IsWebGL).Static("IsWXMiniGame", IsWXMiniGame);
    }

    static bool IsWebGL(bool runtime) {
        // The platform is compared only when `runtime` is true; otherwise the answer is false,
        // even on the web player.
        return runtime && Engine::Application::platform == Engine::RuntimePlatform::WebPlayer;
    }
    static bool IsWXMiniGame(bool) { return false; }
};

}  // namespace Zentho::Utils
