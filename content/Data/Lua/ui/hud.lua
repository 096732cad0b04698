-- The buttons over the map, the state of the link to the game server, and a line for news.

local Widgets = require("UI.Widgets")
local Session = require("Net.Session")

local Hud = {}

-- `actions` has a function for each button: skill, bag, voice and travel.
function Hud.Open(actions)
    local root = Widgets.Canvas("Hud", 5)
    local bar = Widgets.Panel("Bar", root, 0.5, 0, 0, 20, 860, 96)
    local buttons = {
        {"SkillButton", "Cast a skill", actions.skill},
        {"BagButton", "Open the bag", actions.bag},
        {"VoiceButton", "Voice message", actions.voice},
        {"TravelButton", "Travel on", actions.travel},
    }
    for index, button in ipairs(buttons) do
        Widgets.Button(button[1], bar, 0, 0.5, 20 + (index - 1) * 210, 0, 190, 64, button[2], button[3])
    end

    local badge = Widgets.Panel("Badge", root, 0, 1, 20, -20, 420, 56)
    Hud.link = Widgets.Label("Link", badge, 0, 0.5, 20, 0, 390, 50, "", 24)
    Hud.link.alignment = Engine.TextAnchor.MiddleLeft
    Hud.news = Widgets.Label("News", root, 0.5, 0, 0, 130, 1000, 44, "Tap the ground to walk", 26, Widgets.colors.ink)
    Hud.root, Hud.online = root, nil
    UpdateBeat:Add(Hud.Update)
end

-- The badge follows the link, which drops and comes back on its own.
function Hud.Update()
    local online = Session.IsOnline()
    if online == Hud.online then return end
    Hud.online = online
    Hud.link.text = online and "● Online as " .. (Session.account or "guest") or "● Link lost, reconnecting…"
    Hud.link.color = online and Widgets.colors.good or Widgets.colors.warn
end

function Hud.Say(text)
    Hud.news.text = text
end

function Hud.Close()
    UpdateBeat:Remove(Hud.Update)
    Engine.Object.Destroy(Hud.root)
    Hud.root, Hud.link, Hud.news = nil, nil, nil
end

return Hud
