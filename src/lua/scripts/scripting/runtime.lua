-- The language library's classes for what crosses as a plain Lua value: texts, enumeration values and callbacks.
local support = require "scripting.support"

Runtime.Object = {GetType = Runtime.Type.Of, ToString = tostring, Equals = function(a, b) return a == b end}

Runtime.NullObject = {}

-- Whether a value is nil or a destroyed object.
function Runtime.NullObject.Is(value)
    if type(value) ~= "userdata" then return value == nil end
    local succeeded, isDestroyed = pcall(function() return value.isDestroyed end)
    return succeeded and isDestroyed == true
end

local String = {}
Runtime.String = String

function String.IsNullOrEmpty(text) return text == nil or text == "" end
function String.Contains(text, part) return text:find(part, 1, true) ~= nil end
function String.StartsWith(text, start) return text:sub(1, #start) == start end
function String.EndsWith(text, ending) return ending == "" or text:sub(-#ending) == ending end
function String.Trim(text) return text:match("^%s*(.-)%s*$") end
function String.Replace(text, from, to) return table.concat(String.Split(text, from), to) end

function String.Split(text, separator)
    local pieces, start = {}, 1
    while separator ~= "" do
        local first, last = text:find(separator, start, true)
        if not first then break end
        pieces[#pieces + 1], start = text:sub(start, first - 1), last + 1
    end
    pieces[#pieces + 1] = text:sub(start)
    return pieces
end

local Enum = {}
Runtime.Enum = Enum

function Enum.GetValues(enumeration) return support.ClassOf(enumeration).GetClassType():GetEnumValues() end
function Enum.Parse(enumeration, name) return Enum.GetValues(enumeration)[name] end

function Enum.GetName(enumeration, wanted)
    for name, value in pairs(Enum.GetValues(enumeration)) do
        if value == wanted then return name end
    end
end

Runtime.Delegate = {
    Combine = function(a, b) return b == nil and a or b ~= nil and a + b or nil end,
    Remove = function(a, b) if b == nil then return a else return a - b end end,
    Count = function(callback) return callback == nil and 0 or type(callback) == "function" and 1 or #callback end,
}

Scripting = Scripting or {}
Scripting.EventObject = require "scripting.event"

-- Output parameters are extra results. Out.Of(method, ...) answers them without the method's own result.
Scripting.Out = {Of = function(method, ...) return select(2, method(...)) end}
