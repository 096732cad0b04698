-- A list of listeners. One that fails is logged, and the others still run. One that is added while the event is being
-- raised waits for the next time; one that is removed then is not reached.
local support = require "scripting.support"
local traceback, xpcall = debug.traceback, xpcall

local Event = {}
Event.__index = Event

function Event.New()
    return setmetatable({listeners = {}}, Event)
end

-- The list, unshared from any Raise that is walking it.
local function edit(event)
    if event.isShared then
        local copy = {}
        for index, listener in ipairs(event.listeners) do copy[index] = listener end
        event.listeners, event.isShared = copy, false
    end
    return event.listeners
end

-- With `target`, the listener is called as a method of it.
function Event:Add(call, target)
    if type(call) ~= "function" and type(call) ~= "userdata" then
        error("Add: expected a function, got " .. type(call), 2)
    end
    table.insert(edit(self), {call = call, target = target})
end

function Event:Remove(call, target)
    for index, listener in ipairs(self.listeners) do
        if listener.call == call and rawequal(listener.target, target) then
            table.remove(edit(self), index).isRemoved = true
            return
        end
    end
end

function Event:Clear()
    for _, listener in ipairs(self.listeners) do listener.isRemoved = true end
    self.listeners = {}
end

function Event:Count()
    return #self.listeners
end

local function trace(failure)
    return {message = tostring(failure), traceback = traceback("", 2):sub(2)}
end

local function report(succeeded, failure)
    if succeeded then return end
    if type(failure) ~= "table" then failure = {message = tostring(failure)} end
    support.LogFailure(failure.message, failure.traceback)
end

function Event:Raise(...)
    local listeners = self.listeners
    self.isShared = true
    for index = 1, #listeners do
        local listener = listeners[index]
        if not listener.isRemoved then
            if listener.target == nil then
                report(xpcall(listener.call, trace, ...))
            else
                report(xpcall(listener.call, trace, listener.target, ...))
            end
        end
    end
end
Event.__call = Event.Raise

return Event
