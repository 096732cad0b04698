-- Signs the player in and joins the game server:
--   1. the account service logs the device in as a guest and signs the account;
--   2. the login server opens a session for that sign and sends its half of a key agreement;
--   3. our half goes back, and both sides now share a key;
--   4. the login server names the game server, whose handshake is sent under that key.
-- From then on the network manager keeps the link, and reconnects by itself when it drops.

local Session = {}

local Accounts, Logins = Zentho.SDK.ZenthoSDK, Zentho.Login.LoginSystem
local Net = Zentho.Network.NetworkManager
local json = require("cjson.safe")
local hexBytes = Zentho.Utils.ConvertUtil.strToHexByte

-- The command on which the game server hangs up, to try the way back.
local DROP_ME = 1002

-- The answer of a service, or nil and why it refused.
local function Granted(text)
    local answer = text and json.decode(text)
    if answer and answer.code == 0 then return answer end
    return nil, answer and answer.message or "no answer"
end

-- Calls `listener.OnStep(name, detail)` as each step is done, `listener.OnEnter(again)` on each entry to the game
-- server, and `listener.OnFailure(reason)` when a step is refused.
function Session.SignIn(listener)
    -- The answer to `text` if it grants the step.
    local function Step(name, text, detail)
        local answer, why = Granted(text)
        if not answer then return listener.OnFailure(name .. ": " .. why) end
        print("Session: " .. name .. " " .. detail(answer))
        listener.OnStep(name, detail(answer))
        return answer
    end

    Zentho.SDK.SDKSystem.callback.guestLoginCallback = function(text)
        local guest = Step("account", text, function(answer) return answer.account end)
        if not guest then return end
        Session.account, Session.sign = guest.account, guest.sign
        Logins.GameLogin(guest.account, guest.sign, 5000)
    end
    Logins.callback.gameLoginCallback = function(text)
        -- The session id is the handshake's secret, so it is neither shown nor logged.
        local login = Step("login", text, function() return "session opened" end)
        if not login then return end
        Session.sid = login.sid
        Net.uniAccount, Net.sessionKey = login.account, login.sid
        local ours = Net.Instance:SetEncryptShareKey(hexBytes(login.public_x), hexBytes(login.p), hexBytes(login.g))
        Logins.PublicY(ours, Session.account, Session.sign, login.sid)
    end
    Logins.callback.publicYCallback = function(text)
        if not Step("key", text, function() return "agreed" end) then return end
        Logins.Dispatch(1, 0, Session.account, Session.sid)
    end
    Logins.callback.dispatchCallback = function(text)
        local gate = Step("gate", text, function(answer) return answer.ip .. ":" .. answer.port end)
        if gate then Net.Instance:SetIpAndPort(gate.ip, gate.port, "") end
    end

    local entries = 0
    Net.onEnterGame = function()
        entries = entries + 1
        print(entries == 1 and "Session: in the game" or "Session: back in the game")
        listener.OnEnter(entries > 1)
    end
    Accounts.GuestLogin()
end

-- Whether the link to the game server stands.
function Session.IsOnline()
    return Net.Instance.netStatus == Net.Status.GAMING
end

-- Asks the game server to hang up once; the link comes back without the player's help.
function Session.Drop()
    print("Session: asking the game server to drop the link")
    Net.Send(DROP_ME, "", false, false)
end

return Session
