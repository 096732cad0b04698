-- Plays the skill sequence "skill_volley": the caster casts, and a bolt curves to each of three targets. The sequence
-- files name roles, not objects; this script casts the actors and hears the hits.

SkillDemo = {hits = {}}

local Adapter, Pool = Ravo.FSequenceAdapter, Zentho.Asset.ObjectPoolManager
local Vector3 = Engine.Vector3

local function Spawn(path, position)
    local object = Pool.Spawn(path, -1, false)
    object.transform.position = position
    return object
end

local function OnEventTrigger(event)
    if not tostring(event):find("FHitEvent") then return end
    table.insert(SkillDemo.hits, event.BindingName)
    print("Skill hit", event.BindingName, "copy", event.RepeatIndex, "damage", event.Damage)
end

function SkillDemo.Play()
    local camera = Engine.GameObject.New("SkillCamera")
    camera.transform.position = Vector3.New(0.5, 1.5, -7)
    camera:AddComponent(Engine.Camera).backgroundColor = Engine.Color.New(0.08, 0.09, 0.14, 1)

    local stage = Engine.GameObject.New("SkillStage")
    local bridge = stage:AddComponent(Ravo.FSequenceBridge)
    bridge:InitBridge(stage.transform, camera.transform)
    bridge:SetBinding("SOURCE", Spawn("Skill/Caster", Vector3.New(-2.5, 0, 0)).transform)
    -- The first bolt flies to "_TARGET_0"; repeat copy k flies to "_TARGET_0@k".
    for index = 0, 2 do
        local target = Spawn("Skill/Target", Vector3.New(2 + index * 0.9, -1.6 + index * 1.5, 0))
        bridge:SetBinding(index == 0 and "_TARGET_0" or "_TARGET_0@" .. index, target.transform)
    end

    Adapter.OnEventTrigger = Adapter.OnEventTrigger + OnEventTrigger
    Adapter.OnSequenceFinish = Adapter.OnSequenceFinish + function()
        print("Skill finished with " .. #SkillDemo.hits .. " hits")
    end
    SkillDemo.sequence = Adapter.CreateSequence(1, stage, bridge, "skill_volley", 2, true)
    SkillDemo.sequence:Play()
end

return SkillDemo
