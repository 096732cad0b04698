-- Between start and stop, each raising of a frame event is a sample of LuaProfiler.
local Event = require "scripting.event"

local BEATS = {"UpdateBeat", "LateUpdateBeat", "FixedUpdateBeat"}
local profiler = {}

function profiler:start()
    for _, name in ipairs(BEATS) do
        _G[name].Raise = function(...)
            LuaProfiler.BeginSample(name)
            Event.Raise(...)
            LuaProfiler.EndSample()
        end
    end
end

function profiler:stop()
    for _, name in ipairs(BEATS) do _G[name].Raise = nil end
end

return profiler
