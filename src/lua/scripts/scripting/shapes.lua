-- Engine.Color, Rect and Bounds.
local support = require "scripting.support"
local ValueType = require "scripting.value_type"
local Vector2, Vector3 = Engine.Vector2, Engine.Vector3

do
    local Color, _, constants = ValueType("Color", {"r", "g", "b", "a"}, {hasArithmetic = true, defaults = {a = 1}})
    for name, channels in pairs{
        white = {1, 1, 1}, black = {0, 0, 0}, gray = {0.5, 0.5, 0.5}, clear = {0, 0, 0, 0}, red = {1, 0, 0},
        green = {0, 1, 0}, blue = {0, 0, 1}, yellow = {1, 1, 0}, cyan = {0, 1, 1}, magenta = {1, 0, 1},
    } do
        constants[name] = channels
    end
    Color.Parse = support.ParseColor
end

do
    local Rect, getters = ValueType("Rect", {"x", "y", "width", "height"}, {})
    function getters.xMin(rect) return rect.x end
    function getters.yMin(rect) return rect.y end
    function getters.xMax(rect) return rect.x + rect.width end
    function getters.yMax(rect) return rect.y + rect.height end
    function getters.min(rect) return Vector2.New(rect.x, rect.y) end
    function getters.max(rect) return Vector2.New(rect.xMax, rect.yMax) end
    function getters.size(rect) return Vector2.New(rect.width, rect.height) end
    function getters.center(rect) return rect.min + rect.size / 2 end

    function Rect.Contains(rect, point)
        return point.x >= rect.x and point.x < rect.xMax and point.y >= rect.y and point.y < rect.yMax
    end
end

do
    local Bounds, getters = ValueType("Bounds", {"x", "y", "z", "width", "height", "depth"}, {})
    function getters.center(box) return Vector3.New(box.x, box.y, box.z) end
    function getters.size(box) return Vector3.New(box.width, box.height, box.depth) end
    function getters.extents(box) return box.size / 2 end
    function getters.min(box) return box.center - box.extents end
    function getters.max(box) return box.center + box.extents end

    local fromNumbers = Bounds.New
    function Bounds.New(center, size)
        center, size = center or Vector3.zero, size or Vector3.zero
        return fromNumbers(center.x, center.y, center.z, size.x, size.y, size.z)
    end

    function Bounds.Contains(box, point)
        return math.abs(point.x - box.x) <= box.width / 2 and math.abs(point.y - box.y) <= box.height / 2
            and math.abs(point.z - box.z) <= box.depth / 2
    end
end
