-- Calls members with junk. Most arguments are nasty values of the right kind, so that they get past the binding's
-- checks and into the member; the rest are of any kind at all. Errors are expected and ignored.
local GameObject, Object, Type = Engine.GameObject, Engine.Object, Runtime.Type
local support = require "scripting.support"

local NIL, NAN, ROUNDS = {}, 0 / 0, 12
local self

local function pick(choices)
    local choice = choices[math.random(#choices)]
    if not rawequal(choice, NIL) then return choice end
end

local NUMBERS = {0, 1, 2, -1, 0.5, 100, NAN, math.huge, -math.huge, 1e30, -1e30, 1e-30, 2 ^ 31 - 1, -2 ^ 31}
local INTEGERS = {0, 0, 1, 1, 2, 3, -1, 100, 65536, 2 ^ 31 - 1, -2 ^ 31, 2 ^ 53, 0x7fffffffffffffffLL}
local TEXTS = {"", NIL, "/", "../..", "{0} {9} {", "%s%n", "<b><size=1e9>", "\0", "\255\254", "[1, {}]", ("[ "):rep(2000)}

local function destroySelf()
    if not pcall(function() Object.DestroyImmediate(self.gameObject) end) then Object.DestroyImmediate(self) end
end
local CALLBACKS = {NIL, function() end, function() error("junk") end, destroySelf, function() return {}, "" end}

local loop = {}
loop[1], loop.x = loop, loop
local ANYTHING = {NIL, true, NAN, -1, 2 ^ 40, "", "\0", {}, loop, print, io.stdout, coroutine.create(print), 1i, Object}

-- Whatever calls have answered is an argument for later ones.
local harvest = {}

local function keep(succeeded, ...)
    for _, result in ipairs(succeeded and {...} or {}) do
        local known, resultType = pcall(Type.Of, result)
        while known and resultType do
            local kept = harvest[resultType] or {}
            harvest[resultType], kept[math.min(#kept + 1, math.random(8))] = kept, result
            resultType = resultType.BaseType
        end
    end
end

-- An object that is awake, one that never woke, one in a template, one that is destroyed, or one met before.
local function instanceOf(wanted)
    local state = math.random(6)
    if state >= 5 and harvest[wanted] then return pick(harvest[wanted]) end
    local made, instance = pcall(NewInstance, wanted, state == 2, state == 3)
    if not made or not instance then return harvest[wanted] and pick(harvest[wanted]) end
    if state == 4 then pcall(Object.DestroyImmediate, instance) end
    return instance
end

local junkFor

local function floats()
    local value = {}
    for _, axis in ipairs{"x", "y", "z", "w", "r", "g", "b", "a", "width", "height", "depth"} do
        value[axis] = pick(NUMBERS)
    end
    return value
end

local MAKERS = {
    boolean = function() return math.random(2) == 1 end,
    integer = function() return pick(INTEGERS) end,
    number = function() return pick(NUMBERS) end,
    text = function() return pick(TEXTS) end,
    bytes = function() return pick(TEXTS) end,
    ["enumeration value"] = function() return math.random(-1, 4) end,
    ["function"] = function() return pick(CALLBACKS) end,
    anything = function() return pick(ANYTHING) end,
    type = function() return pick(AllTypes) end,
    object = function(shape) return pick{NIL, self or NIL, instanceOf(shape.type) or NIL, instanceOf(shape.type) or NIL} end,
    list = function(shape)
        local list = {}
        for index = 1, math.random(0, 4) do list[index] = junkFor(shape.element) end
        return list
    end,
    map = function(shape) return {[pick{"", "key", 1, -1}] = junkFor(shape.element)} end,
}
MAKERS.record = MAKERS.object

function junkFor(shape)
    if math.random(12) == 1 then return pick(ANYTHING) end
    return (MAKERS[shape.kind] or floats)(shape)
end

local function call(class, member)
    local arguments = {}
    for index, shape in ipairs(member.inputs) do arguments[index] = junkFor(shape) end
    local count = math.random(10) == 1 and math.random(0, #member.inputs + 1) or #member.inputs
    local target = member.isStatic and class or self

    if member.isProperty then
        pcall(function() target[member.name] = arguments[1] end)
        keep(pcall(function() return target[member.name] end))
    elseif member.isStatic then
        keep(pcall(class[member.name], unpack(arguments, 1, count)))
    else
        keep(pcall(class[member.name], self, unpack(arguments, 1, count)))
    end
end

-- Each round calls all members on one instance, in a new order, so that each meets what the others have done to it.
function CallWithJunk(owner, members, seed)
    math.randomseed(seed)
    local class = support.ClassOf(owner)
    for _ = 1, ROUNDS do
        self = instanceOf(owner)
        for index = #members, 1, -1 do
            local other = math.random(index)
            members[index], members[other] = members[other], members[index]
            NoteCall(members[index].name)
            call(class, members[index])
        end
    end
end
