-- Script coroutines. Each is a Lua coroutine that an engine routine resumes whenever its wait is over.
local create, resume, running, status, yield =
    coroutine.create, coroutine.resume, coroutine.running, coroutine.status, coroutine.yield
local traceback = debug.traceback

local FRAME, SECONDS, END_OF_FRAME, FIXED_UPDATE, OPERATION = 1, 2, 3, 4, 5

local started = setmetatable({}, {__mode = "k"})

-- `check` answers what is wrong with the argument, or nil.
local function waiter(name, kind, check)
    _G[name] = function(argument)
        if not started[running() or false] then error(name .. " needs a coroutine made by StartCoroutine", 2) end
        local problem = check and check(argument)
        if problem then error(name .. ": " .. problem, 2) end
        yield(kind, argument)
    end
end

local function number(argument)
    if type(argument) ~= "number" then return "expected a number, got " .. type(argument) end
end

return function(start, stop, checkAwaitable)
    function StartCoroutine(body, ...)
        if type(body) ~= "function" then error("StartCoroutine: expected a function, got " .. type(body), 2) end
        local arguments, count = {...}, select("#", ...)
        local thread = create(function() body(unpack(arguments, 1, count)) end)
        started[thread] = true

        return start(function()
            local succeeded, kind, argument = resume(thread)
            if not succeeded then error(traceback(thread, tostring(kind)), 0) end
            if status(thread) ~= "dead" then return tonumber(kind) or FRAME, argument end
        end)
    end

    function StopCoroutine(coroutine)
        stop(coroutine)
    end

    waiter("WaitForFrame", FRAME)
    waiter("WaitForSeconds", SECONDS, number)
    waiter("WaitForEndOfFrame", END_OF_FRAME)
    waiter("WaitForFixedUpdate", FIXED_UPDATE)
    waiter("WaitFor", OPERATION, checkAwaitable)
end
