-- The sign-in screen: one line for each step of the way into the game, ticked as the step is done.

local Widgets = require("UI.Widgets")

local Login = {}

local STEPS = {
    {name = "account", text = "Account service"},
    {name = "login", text = "Login server"},
    {name = "key", text = "Key agreement"},
    {name = "gate", text = "Game server"},
    {name = "handshake", text = "Handshake"},
}

function Login.Open()
    local root = Widgets.Canvas("LoginScreen", 5)
    Widgets.Fill("Shade", root, Engine.Color.New(0, 0, 0, 0.35))
    Widgets.Label("Title", root, 0.5, 1, 0, -70, 900, 90, "Ember Trail", 64, Widgets.colors.gold)
    Widgets.Label("Subtitle", root, 0.5, 1, 0, -140, 900, 40, "Signing in", 28, Widgets.colors.dim)
    local card = Widgets.Panel("Steps", root, 0.5, 0.5, 0, -40, 720, 380)
    Login.lines = {}
    for index, step in ipairs(STEPS) do
        local y = -40 - (index - 1) * 64
        Widgets.Label(step.name .. "Name", card, 0, 1, 40, y, 300, 50, step.text, 30).alignment =
            Engine.TextAnchor.MiddleLeft
        local state = Widgets.Label(step.name .. "State", card, 0, 1, 320, y, 360, 50, "waiting", 26,
            Widgets.colors.dim)
        state.alignment = Engine.TextAnchor.MiddleRight
        Login.lines[step.name] = state
    end
    Login.status = Widgets.Label("Status", root, 0.5, 0, 0, 50, 1000, 40, "", 24, Widgets.colors.dim)
    Login.root = root
end

-- Ticks a step, with what it brought.
function Login.Done(step, detail)
    local line = Login.lines[step]
    line.text, line.color = "✓ " .. detail, Widgets.colors.good
end

function Login.Fail(reason)
    Login.status.text, Login.status.color = "Cannot sign in: " .. reason, Widgets.colors.warn
end

function Login.Close()
    Zentho.Initializer.ReleaseVideo()
    Engine.Object.Destroy(Login.root)
    Login.root, Login.lines, Login.status = nil, nil, nil
end

return Login
