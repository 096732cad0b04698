#pragma once

#include "engine/core/player_prefs.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Lua {

/// The stored preferences under the name that game scripts know them by: a static library of its own, so that scripts
/// see these ten operations and nothing of the engine's class.
class PlayerPrefsProxy final : public Engine::PlayerPrefs {
public:
    static void Describe(Engine::TypeBuilder<PlayerPrefsProxy>& type) {
        type.Static("DeleteAll", DeleteAll)
            .Static("DeleteKey", DeleteKey)
            .Static("GetFloat", GetFloat, Engine::Defaults(0))
            .Static("GetInt", GetInt, Engine::Defaults(0))
            .Static("GetString", GetString, Engine::Defaults(""))
            .Static("HasKey", HasKey)
            .Static("Save", Save)
            .Static("SetFloat", SetFloat)
            .Static("SetInt", SetInt)
            .Static("SetString", SetString);
    }
};

}  // namespace Zentho::Lua
