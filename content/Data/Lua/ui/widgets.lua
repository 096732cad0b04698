-- Small builders for the screens that the game makes in code: a canvas, panels, labels and buttons. Sizes are in
-- pixels of a 1280x720 screen, and a place is an anchor on the parent, (0, 0) its bottom left and (1, 1) its top
-- right, with an offset from there.

local Widgets = {}

local Vector2, Color = Engine.Vector2, Engine.Color

Widgets.colors = {
    ink = Color.Parse("#f4efe1"),
    dim = Color.Parse("#a9b4c8"),
    panel = Color.New(0.07, 0.09, 0.15, 0.92),
    button = Color.Parse("#2f6fb3"),
    gold = Color.Parse("#f2c14e"),
    good = Color.Parse("#6fcf7a"),
    warn = Color.Parse("#f08a5d"),
}

-- A canvas over everything drawn before it, scaled with the screen.
function Widgets.Canvas(name, order)
    local object = Engine.GameObject.New(name)
    object:AddComponent(Engine.Canvas).sortingOrder = order or 0
    local scaler = object:AddComponent(Engine.UI.CanvasScaler)
    scaler.uiScaleMode = Engine.UI.CanvasScaler.ScaleMode.ScaleWithScreenSize
    scaler.referenceResolution = Vector2.New(1280, 720)
    return object
end

-- An empty object placed on `parent`, anchored and pivoted at (ax, ay).
function Widgets.Place(name, parent, ax, ay, x, y, width, height)
    local object = Engine.GameObject.New(name)
    object.transform:SetParent(parent.transform, false)
    local rect = object:AddComponent(Engine.RectTransform)
    rect.anchorMin, rect.anchorMax, rect.pivot = Vector2.New(ax, ay), Vector2.New(ax, ay), Vector2.New(ax, ay)
    rect.anchoredPosition = Vector2.New(x, y)
    rect.sizeDelta = Vector2.New(width, height)
    return object
end

-- Fills the whole of `parent`.
function Widgets.Fill(name, parent, color)
    local object = Widgets.Place(name, parent, 0, 0, 0, 0, 0, 0)
    local rect = object:GetComponent(Engine.RectTransform)
    rect.anchorMax = Vector2.New(1, 1)
    object:AddComponent(Engine.UI.Image).color = color
    return object
end

function Widgets.Panel(name, parent, ax, ay, x, y, width, height, color)
    local object = Widgets.Place(name, parent, ax, ay, x, y, width, height)
    object:AddComponent(Engine.UI.Image).color = color or Widgets.colors.panel
    return object
end

function Widgets.Label(name, parent, ax, ay, x, y, width, height, text, size, color)
    local object = Widgets.Place(name, parent, ax, ay, x, y, width, height)
    local label = object:AddComponent(Engine.UI.Text)
    label.text, label.fontSize, label.color = text, size or 28, color or Widgets.colors.ink
    label.alignment = Engine.TextAnchor.MiddleCenter
    label.raycastTarget = false
    return label
end

-- A button with a caption; `onClick` is called without arguments.
function Widgets.Button(name, parent, ax, ay, x, y, width, height, caption, onClick)
    local object = Widgets.Panel(name, parent, ax, ay, x, y, width, height, Widgets.colors.button)
    Widgets.Label(name .. "Caption", object, 0.5, 0.5, 0, 0, width, height, caption, 26)
    object:AddComponent(Engine.UI.Button).onClick = onClick
    return object
end

return Widgets
