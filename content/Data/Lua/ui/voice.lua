-- A voice message to oneself: a second is recorded, sent, fetched back by its id and played. The card's picture is
-- not in the app: the first opening fetches its bundle from the resource server.

local Widgets = require("UI.Widgets")

local Voice = {}

local Assets, Sdk = Zentho.Lua.AssetProxy, GVoice
local PICTURE = "UI/Voice/Waveform.png"

local function Show(text, color)
    Voice.state.text, Voice.state.color = text, color or Widgets.colors.ink
    print("Voice: " .. text)
end

-- Calls `onReady(fetched)` once the picture's bundle is on this device, fetching it first if need be.
local function Fetch(onReady)
    if Assets.CheckAssetLoadable(PICTURE, nil, true) then return onReady(false) end
    print("Voice: fetching the card's picture")
    Assets.CheckAssetLoadable(PICTURE, function(_, loadable)
        if loadable then return onReady(true) end
        print("Voice: the card's picture could not be fetched")
    end)
end

local function Record()
    WaitForFrame()
    if not Sdk.StartVoiceRecording() then return Show("Cannot record", Widgets.colors.warn) end
    Show("Recording a second…")
    WaitForSeconds(1)
    Sdk.StopVoiceRecording()
    Sdk.UploadVoiceFile()
end

local function Build(fetched)
    local root = Widgets.Canvas("VoiceMessage", 20)
    local card = Widgets.Panel("Card", root, 0.5, 0.5, 0, 40, 640, 440)
    Widgets.Label("Title", card, 0.5, 1, 0, -20, 600, 60, "Voice message", 40, Widgets.colors.gold)
    local picture = Widgets.Place("Waveform", card, 0.5, 1, 0, -90, 480, 160)
    picture:AddComponent(Engine.UI.RawImage).texture = Assets.LoadAsset(PICTURE)
    Widgets.Label("Origin", card, 0.5, 0, 0, 150, 600, 36,
        fetched and "Its picture was just fetched from the resource server" or "Its picture was fetched earlier", 22,
        Widgets.colors.dim)
    Voice.state = Widgets.Label("State", card, 0.5, 0, 0, 100, 600, 44, "", 28)
    Widgets.Button("VoiceClose", card, 0.5, 0, 0, 20, 200, 60, "Close", Voice.Close)
    Voice.root = root
end

-- `onClose()` is called when the player closes the card.
function Voice.Open(onClose)
    Voice.onClose = onClose
    Fetch(function(fetched)
        if fetched then print("Voice: fetched the card's picture") end
        Build(fetched)
        Sdk.onUploadFileComplete = function(_, id, milliseconds)
            Show(string.format("Sent %.1f s; fetching it back", milliseconds / 1000))
            Sdk.DownloadVoiceFile(id)
        end
        Sdk.onDownloadFileComplete = function(_, id)
            Sdk.PlayVoiceFile(id)
            Show("Playing it back…")
        end
        Sdk.onPlayFileComplete = function() Show("Heard it back ✓", Widgets.colors.good) end
        Sdk.onVoiceError = function(kind, code)
            Show(string.format("The voice service failed (%d, %d)", kind, code), Widgets.colors.warn)
        end
        Sdk.Init()
        Voice.recording = StartCoroutine(Record)
    end)
end

function Voice.Close()
    if not Voice.root then return end
    StopCoroutine(Voice.recording)
    Sdk.StopPlayVoiceFile()
    Sdk.onUploadFileComplete, Sdk.onDownloadFileComplete, Sdk.onPlayFileComplete, Sdk.onVoiceError = nil, nil, nil, nil
    Engine.Object.Destroy(Voice.root)
    Voice.root, Voice.state = nil, nil
    print("Voice: closed")
    Voice.onClose()
end

return Voice
