#pragma once

#include <stdexcept>

#include "app/registries.h"
#include "app/stand_ins/stand_ins.h"
#include "engine/content/resources.h"
#include "engine/core/application.h"
#include "lua/value_text.h"
#include "script_host/lua_manager.h"
#include "support/test_world.h"

/// A test's world with the whole client in it, on the built package. Link `app`, and depend on `packed_content`.
class BootedWorld : public TestWorld {
public:
    /// Without `boot`, the client is only installed, so that the test can put scripts in place first.
    explicit BootedWorld(bool boot = true) {
        Engine::Application::streamingAssetsPath = BuildFolder() / "content/package";
        Zentho::App::InstallRegistries();
        Zentho::StandIns::Install();
        Engine::Resources::Open();
        if (boot) Boot();
    }

    /// A script file that wins over the package's.
    void WriteScript(const std::string& fileName, std::string_view text) const {
        folder.Write("files/Data/Lua/" + fileName + ".bytes", text);
    }

    /// Loads the game scene without the launcher, and runs until its script has started or failed to.
    void Boot() {
        Engine::SceneManager::LoadScene("Direct");
        if (!RunUntil([&] { return LuaManager::Instance() || !Errors().empty(); })) {
            throw std::runtime_error("The client did not boot");
        }
        Step();
    }

    /// Runs `code` in the client's own state, and answers its results joined by blanks.
    std::string RunScript(std::string_view code) {
        std::string joined;
        for (const auto& result : LuaManager::Instance()->GetMainState()->DoString(code, "test")) {
            joined += (joined.empty() ? "" : " ") + (result.IsNone() ? "nil" : Scripting::TextOf(result));
        }
        return joined;
    }
};
