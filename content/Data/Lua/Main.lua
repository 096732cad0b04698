-- The first script to run. docs/scripting.md says when the client calls each of these.

AccountSystem, LoginSystem = {}, {}

function AccountSystem.Init(registerUrl, httpServiceUrl)
    AccountSystem.registerUrl, AccountSystem.httpServiceUrl = registerUrl, httpServiceUrl
end

function LoginSystem.Init(registerUrl, loginUrl)
    LoginSystem.registerUrl, LoginSystem.loginUrl = registerUrl, loginUrl
end

function Main(isDebug)
    IsDebug = isDebug
    print("Main")
    -- The splash film plays from here until the map opens, behind the sign-in.
    Zentho.Initializer.Instance:StartVideo()
end

-- Touches that land on the world rather than on the interface. The map takes its taps from the input itself.
TouchProxy = {}
for _, name in ipairs({"OnTouchDown", "OnTouchUp", "OnTouchClick", "OnTouchPress", "OnTouchPressEnd",
    "OnTouchDragBegin", "OnTouchDrag", "OnTouchDragEnd"}) do
    TouchProxy[name] = function() end
end

function OnApplicationQuit()
    print("OnApplicationQuit")
end
