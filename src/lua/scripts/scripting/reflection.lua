-- Handles to members by name, also of types that no registry names. A getter answers nil for a member that is not there.
local support = require "scripting.support"

local Reflection = {}
Runtime.Reflection = Reflection

local function Handle(kind, exists)
    local class = {}
    class.__index, Reflection[kind] = class, class

    Reflection["Get" .. kind] = function(owner, name)
        name = name or "New"
        if not exists(owner, name) then return nil end
        return setmetatable({class = support.ClassOf(owner), Name = name}, class)
    end
    return class
end

local function hasMethod(owner, name)
    local class = support.ClassOf(owner)
    return not support.HasProperty(owner, name) and pcall(function() return class[name] end)
end

for _, kind in ipairs{"Method", "Constructor"} do
    Handle(kind, hasMethod).Call = function(handle, ...) return handle.class[handle.Name](...) end
end

-- The instance is nil for a static.
for _, kind in ipairs{"Property", "Field"} do
    local class = Handle(kind, support.HasProperty)
    function class:Get(instance) return (instance or self.class)[self.Name] end
    function class:Set(instance, value) (instance or self.class)[self.Name] = value end
end

return Reflection
