-- The script of the game scene's object "GameMain".

-- `switches` has the debug switches' values by name.
GameMain = {switches = {}}

local switchNames = {}

function GameMain.Awake()
    print("GameMain.Awake")
end

function GameMain.OnSwitchKeyRegister(name, key)
    switchNames[key] = name
end

function GameMain.OnSwitchValueChange(key, value)
    GameMain.switches[switchNames[key]] = value
end

function GameMain.Start()
    print("GameMain.Start")
    require("Maps.Demo2D").Open()
end

-- The bag lies over the map until it is closed.
function GameMain.OpenBag()
    require("UI.Bag").Open()
end

-- The caster and its three targets play on a stage of their own.
function GameMain.PlaySkill()
    require("skill_demo").Play()
end

function GameMain.SendGM(command)
    print("GameMain.SendGM", command)
end

function GameMain.OnLevelUnload()
    print("GameMain.OnLevelUnload")
end

function GameMain.OnDestroy()
    print("GameMain.OnDestroy")
end
