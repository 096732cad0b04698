-- The script of the island scene's object "IslandMain": the game opens on the 3D demo map, a scene of its own.

IslandMain = {}

function IslandMain.Awake()
    print("IslandMain.Awake")
end

function IslandMain.Start()
    print("IslandMain.Start")
    Zentho.Lua.AssetProxy.LoadScene("scene/scenes/DemoIsland", nil, Engine.SceneManagement.LoadSceneMode.Additive)
end

-- The debug switches are the game scene's; the island has none of its own.
function IslandMain.OnSwitchKeyRegister() end

function IslandMain.OnSwitchValueChange() end

function IslandMain.OnDestroy()
    print("IslandMain.OnDestroy")
end
