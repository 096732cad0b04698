-- The script of the game scene's object "GameMain", and the order of the sample game's stages:
--
--   sign in -> the map and its buttons -> a skill, the bag, a voice message -> travel on -> the map again
--
-- The bag's "Debug" button opens the debug panel, whose command "drop" asks the game server to hang up once: the link
-- comes back by itself.

local Session = require("Net.Session")
local Hud = require("UI.Hud")
local Map = require("Maps.Demo2D")
local Widgets = require("UI.Widgets")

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
    -- Started without the launcher, the game has heard of no servers, and plays on its own.
    if not Zentho.Lua.ConfigProxy.serverInfo then
        print("No servers are known, so the game plays offline")
        return GameMain.OpenMap()
    end
    StartCoroutine(function()
        -- The splash film has the screen to itself for a moment.
        WaitForSeconds(2)
        GameMain.SignIn()
    end)
end

function GameMain.SignIn()
    local Login = require("UI.Login")
    Login.Open()
    Session.SignIn({
        OnStep = Login.Done,
        OnFailure = Login.Fail,
        OnEnter = function(again)
            if again then return Hud.root and Hud.Say("The link dropped, and came back by itself") end
            Login.Done("handshake", "in the game")
            StartCoroutine(function()
                -- A moment to see every step ticked.
                WaitForSeconds(1)
                Login.Close()
                GameMain.OpenMap()
            end)
        end,
    })
end

function GameMain.OpenMap()
    Map.Open()
    Hud.Open({skill = GameMain.PlaySkill, bag = GameMain.OpenBag, voice = GameMain.SendVoice, travel = GameMain.Travel})
    print("GameMain: on the map")
end

function GameMain.CloseMap()
    Hud.Close()
    Map.Close()
end

-- The caster and its three targets play on a stage of their own, and the map comes back when they are done.
function GameMain.PlaySkill()
    GameMain.CloseMap()
    require("UI.SkillStage").Play(GameMain.OpenMap)
end

-- The bag lies over the map until it is closed.
function GameMain.OpenBag()
    Hud.Say("Click a slot for gold")
    require("UI.Bag").Open(function() Hud.Say("The bag is closed") end)
end

function GameMain.SendVoice()
    Hud.Say("A voice message to yourself")
    require("UI.Voice").Open(function() Hud.Say("Tap the ground to walk") end)
end

-- Leaves through the transition scene, which frees what the map held, and comes back to a fresh map.
function GameMain.Travel()
    GameMain.CloseMap()
    local card = Widgets.Canvas("Transition", 30)
    Widgets.Fill("Night", card, Engine.Color.Parse("#05070dff"))
    GameMain.travelLine = Widgets.Label("Line", card, 0.5, 0.5, 0, 0, 1000, 80, "Travelling on…", 48,
        Widgets.colors.gold)
    Engine.Object.DontDestroyOnLoad(card)
    GameMain.travelCard = card
    Engine.SceneManagement.SceneManager.LoadScene("Empty")
end

-- The debug panel comes from the built-in resources once; closing it only hides it.
local debugPanel

function GameMain.ShowDebugPanel()
    if debugPanel and not Zentho.Lua.AssetProxy.IsObjectDestroyed(debugPanel) then
        debugPanel:SetActive(true)
        return
    end
    local layer = Engine.GameObject.Find("DebugLayer") or Widgets.Canvas("DebugLayer", 30000)
    debugPanel = Engine.Object.Instantiate(Engine.Resources.Load("DebugTools/switch_onoff_panel"), layer.transform)
end

function GameMain.SendGM(command)
    print("GameMain.SendGM", command)
    if command == "drop" then Session.Drop() end
end

-- The transition scene has freed what it can.
function GameMain.OnLevelUnload()
    print("GameMain.OnLevelUnload")
    if not GameMain.travelCard then return end
    GameMain.travelLine.text = "A new day on the trail"
    StartCoroutine(function()
        WaitForSeconds(1)
        Engine.Object.Destroy(GameMain.travelCard)
        GameMain.travelCard, GameMain.travelLine = nil, nil
        GameMain.OpenMap()
    end)
end

function GameMain.OnDestroy()
    print("GameMain.OnDestroy")
end
