-- Lists and maps cross as plain tables. These classes give such a table methods, and it still crosses as before.
-- Positions count from 1.
local Collections = {}
Runtime.Collections = Collections

local function Class(name, base)
    local class = {}
    for key, member in pairs(base or {}) do class[key] = member end
    class.__index = class
    function class.New(items) return setmetatable(items or {}, class) end
    Collections[name] = class
    return class
end

local Enumerator = Class("IEnumerator")

function Enumerator:MoveNext()
    self.position = self.position + 1
    self.Current = self.items[self.position]
    return self.Current ~= nil
end

function Enumerator:Reset() self.position, self.Current = 0, nil end

local ReadOnly = Class("ReadOnlyCollection")

function ReadOnly:Count() return #self end
function ReadOnly:Contains(item) return ReadOnly.IndexOf(self, item) ~= nil end
function ReadOnly:GetEnumerator() return Enumerator.New{items = self, position = 0} end

function ReadOnly:IndexOf(wanted)
    for position, item in ipairs(self) do
        if item == wanted then return position end
    end
end

local Array = Class("Array", ReadOnly)
Runtime.Array, Collections.Array = Array, nil
Array.Sort = table.sort

function Array:Reverse()
    for low = 1, #self / 2 do self[low], self[#self + 1 - low] = self[#self + 1 - low], self[low] end
end

local List = Class("List", Array)
List.Insert, List.RemoveAt, List.Clear = table.insert, table.remove, require "table.clear"

function List:Add(item) self[#self + 1] = item end

function List:Remove(item)
    local position = List.IndexOf(self, item)
    if position then table.remove(self, position) end
    return position ~= nil
end

local Dictionary, Pair = Class("Dictionary"), Class("KeyValuePair")
local Keys, Values = Class("KeyCollection", ReadOnly), Class("ValueCollection", ReadOnly)
Dictionary.Clear = List.Clear

local function collect(dictionary, pick)
    local picked = {}
    for key, value in pairs(dictionary) do picked[#picked + 1] = pick(key, value) end
    return picked
end

function Dictionary:Keys() return Keys.New(collect(self, function(key) return key end)) end
function Dictionary:Values() return Values.New(collect(self, function(_, value) return value end)) end
function Dictionary:Count() return #Dictionary.Keys(self) end
function Dictionary:ContainsKey(key) return rawget(self, key) ~= nil end
function Dictionary:TryGetValue(key) return Dictionary.ContainsKey(self, key), rawget(self, key) end

function Dictionary:Add(key, value)
    if Dictionary.ContainsKey(self, key) then error("Add: the key " .. tostring(key) .. " is taken", 2) end
    self[key] = value
end

function Dictionary:Remove(key)
    local wasThere = Dictionary.ContainsKey(self, key)
    self[key] = nil
    return wasThere
end

function Dictionary:GetEnumerator()
    return ReadOnly.GetEnumerator(collect(self, function(key, value) return Pair.New{Key = key, Value = value} end))
end
