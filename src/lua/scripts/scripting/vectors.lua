-- Engine.Vector2, Vector3, Vector4 and Quaternion.
local support = require "scripting.support"
local ValueType = require "scripting.value_type"

local function VectorType(name, axes, directions)
    local Vector, getters, constants = ValueType(name, axes, {hasArithmetic = true})
    constants.zero, constants.one = {}, {1, 1, 1, 1}
    for direction, components in pairs(directions) do constants[direction] = components end

    function Vector.SqrMagnitude(a) return Vector.Dot(a, a) end
    function Vector.Magnitude(a) return math.sqrt(Vector.Dot(a, a)) end
    function Vector.Distance(a, b) return Vector.Magnitude(Vector.__sub(a, b)) end

    -- Zero for a vector too short to have a direction.
    function Vector.Normalize(a)
        local length = Vector.Magnitude(a)
        return length > 1e-5 and Vector.__div(a, length) or Vector.New()
    end

    function Vector.MoveTowards(from, to, maxDistance)
        local distance = Vector.Distance(from, to)
        if distance <= maxDistance or distance == 0 then return Vector.Clone(to) end
        return Vector.LerpUnclamped(from, to, maxDistance / distance)
    end

    getters.magnitude, getters.sqrMagnitude, getters.normalized = Vector.Magnitude, Vector.SqrMagnitude, Vector.Normalize
    return Vector
end

local Vector2 = VectorType("Vector2", {"x", "y"}, {right = {1, 0}, left = {-1, 0}, up = {0, 1}, down = {0, -1}})
local Vector3 = VectorType("Vector3", {"x", "y", "z"}, {
    right = {1, 0, 0}, left = {-1, 0, 0}, up = {0, 1, 0}, down = {0, -1, 0}, forward = {0, 0, 1}, back = {0, 0, -1},
})
VectorType("Vector4", {"x", "y", "z", "w"}, {})

Vector2.Angle, Vector3.Angle = support.VectorAngle, support.VectorAngle

function Vector3.Cross(a, b)
    return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end

local Quaternion, getters, constants = ValueType("Quaternion", {"x", "y", "z", "w"}, {defaults = {w = 1}})
constants.identity = {}
getters.eulerAngles = support.EulerAngles

Quaternion.Angle = support.RotationAngle
for _, name in ipairs{"AngleAxis", "LookRotation", "FromToRotation", "Slerp"} do Quaternion[name] = support[name] end

-- From three angles, or from a vector of them.
function Quaternion.Euler(x, y, z)
    return support.Euler(type(x) == "table" and x or Vector3.New(x, y, z))
end

function Quaternion.Inverse(a)
    return Quaternion.New(-a.x, -a.y, -a.z, a.w)
end

-- Turns a vector, or follows the rotation `b` with `a`.
function Quaternion.__mul(a, b)
    local cross = Vector3.Cross(a, b)
    if b.w == nil then return b + (cross * a.w + Vector3.Cross(a, cross)) * 2 end
    return Quaternion.New(a.w * b.x + b.w * a.x + cross.x, a.w * b.y + b.w * a.y + cross.y,
                          a.w * b.z + b.w * a.z + cross.z, a.w * b.w - Vector3.Dot(a, b))
end
