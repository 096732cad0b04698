#pragma once

#include "engine/core/player_prefs.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Lua {

/// The stored preferences under the name that game scripts know them by. It has all of their members.
class PlayerPrefsProxy final : public Engine::PlayerPrefs {
public:
    static void Describe(Engine::TypeBuilder<PlayerPrefsProxy>& type) { type.Base<PlayerPrefs>(); }
};

}  // namespace Zentho::Lua
