-- Plays the skill cutscene on its stage, and takes that stage down once the sequence is over: its camera, its actors,
-- its effects and the listeners that it added.

local Widgets = require("UI.Widgets")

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
    Engine.Object.Destroy(SkillStage.caption)
    SkillStage.caption = nil
end

-- `onDone()` is called once the stage is down.
function SkillStage.Play(onDone)
    local demo = require("skill_demo")
    local finished = false
    SkillStage.caption = Widgets.Canvas("SkillCaption", 5)
    Widgets.Label("Name", SkillStage.caption, 0.5, 1, 0, -40, 900, 60, "Ember Volley", 48, Widgets.colors.gold)
    Widgets.Label("Line", SkillStage.caption, 0.5, 1, 0, -100, 900, 40, "One cast, a bolt for each of three targets", 26,
        Widgets.colors.dim)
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
