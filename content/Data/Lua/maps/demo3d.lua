-- The demo 3D map: a lit island with a terrace and a pond; a tap walks the figure there.

local Demo3D = {}

local lens, walker

function Demo3D.Open()
    local view = Engine.GameObject.New("IslandCamera")
    lens = view:AddComponent(Engine.Camera)
    lens.fieldOfView = 50
    view.transform.position = Engine.Vector3.New(0, 11, -11)
    view.transform.eulerAngles = Engine.Vector3.New(45, 0, 0)

    local sun = Engine.GameObject.New("Sun")
    sun:AddComponent(Engine.Light).type = Engine.LightType.Directional
    sun.transform.eulerAngles = Engine.Vector3.New(50, -30, 0)

    local island = Engine.GameObject.New("Island"):AddComponent(Map3D)
    island:LoadAsync(1, 1, true, function()
        walker = Zentho.Lua.AssetProxy.LoadAsset("Maps/Walker3D.template", true):GetComponent(Map3DWalker)
        walker.moveTransform.position = Engine.Vector3.New(-4, 0, 4)
        walker:SetWalkEndCallback(function()
            local at = walker.moveTransform.position
            print(string.format("the figure arrived at %.1f %.1f %.1f", at.x, at.y, at.z))
        end)
        UpdateBeat:Add(Demo3D.Update)
        print("the demo island is open")
    end)
end

function Demo3D.Update()
    if not Engine.Input.GetMouseButtonDown(0) then return end
    local ray = lens:ScreenPointToRay(Engine.Input.mousePosition)
    if ray.direction.y >= 0 then return end
    local point = ray:GetPoint(-ray.origin.y / ray.direction.y)
    print(string.format("the figure walks to %.1f %.1f", point.x, point.z))
    walker:WalkTo(point.x, point.z, true)
end

return Demo3D
