-- Makes the class of a small table of numbers, such as a vector. The class is its instances' metatable.
--
-- Its functions are written out axis by axis and then compiled, so that they are as fast as if written by hand.
-- `getters` holds what instances compute on demand, `constants` what the class answers with a fresh copy of.

local function spell(axes, pattern, separator)
    local pieces = {}
    for index, axis in ipairs(axes) do pieces[index] = pattern:gsub("#", axis) end
    return table.concat(pieces, separator or ", ")
end

local COMMON = [[
    function Class.New(<#>) return setmetatable({<# = # or defaults.# or 0>}, Class) end
    function Class.Clone(a) return setmetatable({<# = a.#>}, Class) end
    function Class.Get(a) return <a.#> end
    function Class.Set(a, <#>) <a.#> = <# or defaults.# or 0> return a end
    function Class.__tostring(a) return ("(<%g>)"):format(<a.#>) end
    function Class.__eq(a, b) return (<(a.# - b.#) ^ 2|+>) < 1e-10 end
    function Class.Dot(a, b) return <a.# * b.#|+> end
]]

local ARITHMETIC = [[
    local New = Class.New
    function Class.__add(a, b) return New(<a.# + b.#>) end
    function Class.__sub(a, b) return New(<a.# - b.#>) end
    function Class.__unm(a) return New(<-a.#>) end
    function Class.__div(a, b) return New(<a.# / b>) end
    function Class.Scale(a, b) return New(<a.# * b.#>) end
    function Class.__mul(a, b)
        if type(a) == "number" then a, b = b, a end
        if type(b) == "number" then return New(<a.# * b>) end
        return Class.Scale(a, b)
    end
    function Class.Min(a, b) return New(<math.min(a.#, b.#)>) end
    function Class.Max(a, b) return New(<math.max(a.#, b.#)>) end
    function Class.LerpUnclamped(a, b, t) return New(<a.# + (b.# - a.#) * t>) end
    function Class.Lerp(a, b, t) return Class.LerpUnclamped(a, b, math.max(0, math.min(t, 1))) end
]]

return function(name, axes, options)
    local Class, getters, constants = {}, {}, {}

    -- "<a.# * b.#|+>" becomes "a.x * b.x + a.y * b.y"; without a "|" the pieces are joined by commas.
    local source = (COMMON .. (options.hasArithmetic and ARITHMETIC or "")):gsub("<([^ ][^<>|]*)|?([^<>]?)>",
        function(pattern, operator) return spell(axes, pattern, operator ~= "" and " " .. operator .. " " or nil) end)
    assert(loadstring("local Class, defaults = ...\n" .. source, "=Engine." .. name))(Class, options.defaults or {})

    function Class.__index(instance, key)
        local getter = getters[key]
        if getter then return getter(instance) end
        return rawget(Class, key)
    end

    Engine[name] = setmetatable(Class, {
        __call = function(_, ...) return Class.New(...) end,
        __index = function(_, key) return constants[key] and Class.New(unpack(constants[key])) end,
    })
    return Class, getters, constants
end
