-- Patches a method of one class for all calls that scripts make. Calls within the client do not pass this way.
local support = require "scripting.support"

local InjectType = {After = 1, Before = 2, Replace = 4}
Scripting.InjectType, Scripting.InjectionStation = InjectType, {}

local function passAfter(action, ...)
    action()
    return ...
end

local WRAPPERS = {
    [InjectType.Replace] = function(_, patch) return patch end,
    [InjectType.Before] = function(original, patch)
        return function(...)
            patch(...)
            return original(...)
        end
    end,
    [InjectType.After] = function(original, patch)
        return function(...)
            local arguments, count = {...}, select("#", ...)
            return passAfter(function() patch(unpack(arguments, 1, count)) end, original(...))
        end
    end,
}

function Scripting.InjectionStation.Inject(class, name, injectType, patch)
    local wrap = WRAPPERS[injectType] or error("Inject: expected a Scripting.InjectType", 2)
    support.MethodsOf(class)[name] = wrap(support.ClassOf(class)[name], patch)
end

function Scripting.InjectionStation.Restore(class, name)
    support.MethodsOf(class)[name] = nil
end
