-- Scripts also find the binding's injection station under the framework's name, from the moment the state has it.
local function native(name)
    return setmetatable({}, {__index = function(_, key) return rawget(_G, "Binding")[name][key] end})
end

Scripting.InjectType, Scripting.InjectionStation = native("InjectType"), native("InjectionStation")
