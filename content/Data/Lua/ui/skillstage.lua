-- Plays the skill cutscene on its stage, and takes that stage down once the sequence is over: its camera, its actors,
-- its effects and the listeners that it added.

local SkillStage = {}

local Adapter, Pool = Ravo.FSequenceAdapter, Zentho.Asset.ObjectPoolManager

local ACTORS = {"Skill/Caster", "Skill/Target"}

local function TakeDown(demo)
    Adapter.OnEventTrigger, Adapter.OnSequenceFinish = nil, nil
    Adapter.RecycleAll()
    for _, path in ipairs(ACTORS) do Pool.DestroyPool(path) end
    for _, name in ipairs({"SkillStage", "SkillCamera"}) do
        Engine.Object.Destroy(Engine.GameObject.Find(name))
    end
    demo.sequence, demo.hits = nil, {}
end

-- `onDone()` is called once the stage is down.
function SkillStage.Play(onDone)
    local demo = require("skill_demo")
    local finished = false
    demo.Play()
    Adapter.OnSequenceFinish = Adapter.OnSequenceFinish + function() finished = true end
    StartCoroutine(function()
        while not finished do WaitForFrame() end
        -- The last hit settles before the curtain.
        WaitForSeconds(0.5)
        TakeDown(demo)
        print("SkillStage: down")
        onDone()
    end)
end

return SkillStage
