#pragma once

#include "script_host/base_lua.h"

/// The component of the game scene. It finishes whatever is left of the boot, so that the scene works after the
/// launcher and on its own, starts its script, and then pumps the framework every frame until the process ends.
class GameMain final : public Zentho::Lua::BaseLua {
public:
    static void Describe(Engine::TypeBuilder<GameMain>& type);

    // Development defaults; the chosen server's configuration replaces them when the update has read one.
    std::string registerUrl = "http://127.0.0.1:20135/";
    std::string loginUrl = "http://127.0.0.1:50109/";
    std::string httpServiceUrl = "http://127.0.0.1:50150/api/";

    /// True from the wake on, whatever the scene holds.
    bool ForceBundle() const { return mForceBundle; }
    /// Sets the asset layer's flags too.
    void SetForceBundle(bool forceBundle);

    /// Ends with the script's "Start". Does nothing once it has got that far; after a failure nothing is pumped.
    Engine::Routine StartGame();

    // Each calls the script's function of the same name.
    void OnSwitchValueChange(int key, int value);
    void SendGM(const std::string& gm);
    void OnLevelUnload();

private:
    std::shared_ptr<Scripting::State> luaState() const override;

    void Awake() override;
    /// The script's "Start" is the start routine's to call.
    void Start() override {}
    void Update() override;
    /// Steps the 2D map's camera once every walker has moved.
    void LateUpdate() override;
    void OnApplicationQuit() override;

    void OnGameInit();
    void OnSDKStart(const std::string& jsonData);
    void StartScript();
    void AnnounceSwitches();

    std::shared_ptr<Engine::Coroutine> mStarting;
    bool mForceBundle = true;
    bool mGameStarted = false;
};
