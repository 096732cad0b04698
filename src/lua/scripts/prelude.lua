-- Runs once in a new state, before any other script. Content cannot replace it.
local native = ...
local concat, pcall, select, setfenv, tostring, type = table.concat, pcall, select, setfenv, tostring, type

-- The 64-bit integers rest on this library, and LuaJIT crashes if it is ever collected.
local ffi = require "ffi"

-- Whatever reaches raw memory, forges a userdata or runs script code in the middle of an allocation.
for _, name in ipairs{"ffi", "string.buffer", "jit.util", "jit.profile"} do
    package.preload[name], package.loaded[name] = nil, nil
end
package.loadlib, package.cpath, newproxy, jit.attach = nil, "", nil, nil
for name in pairs(debug) do
    if name ~= "traceback" and name ~= "getinfo" then debug[name] = nil end
end

package.loaders = {package.loaders[1], native.search}
package.searchers = package.searchers and package.loaders
os.exit = native.quit

function load(source, name, _, environment)
    if type(source) == "function" then
        local pieces = {}
        for piece in source do
            if piece == "" then break end
            pieces[#pieces + 1] = piece
        end
        source = concat(pieces)
    end
    local chunk, reason = native.loadstring(source, name)
    if chunk and environment then setfenv(chunk, environment) end
    return chunk, reason
end
loadstring = load

function loadfile(name)
    local found, chunk = pcall(native.loadfile, name)
    if found then return chunk end
    return nil, chunk
end

function dofile(name)
    return native.loadfile(name)()
end

function print(...)
    local texts = {...}
    for index = 1, select("#", ...) do texts[index] = tostring(texts[index]) end
    native.print(concat(texts, "\t"))
end

-- The __index and __newindex of a class. They are Lua because finding a method then takes no call into C.
local function makeAccessors(values, getters, setters, findForReading, findForWriting)
    local function read(self, key)
        local value = values[key]
        if value then return value end
        local get = getters[key]
        if not get then
            get, value = findForReading(self, key)
            if not get then return value end
        end
        return get(self)
    end

    local function write(self, key, value)
        local set = setters[key] or findForWriting(self, key)
        if set then return set(self, value) end
        self[key] = value
    end

    return read, write
end

local function makeWideInteger(high, low, isSigned)
    return (isSigned and 0x100000000LL or 0x100000000ULL) * high + low
end

return makeAccessors, makeWideInteger, ffi
