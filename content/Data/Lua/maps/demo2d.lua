-- The demo 2D map: a tap walks the hero there, the companion follows, and a portal carries them across the map.

local Demo2D = {}

local map, lens, camera, hero, companion

local function Spawn(name, x, y)
    local walker = Zentho.Lua.AssetProxy.LoadAsset("Maps/" .. name .. ".template", true):GetComponent(Map2DWalker)
    walker:Warp(Engine.Vector3.New(x, y, 0))
    return walker
end

function Demo2D.Open()
    Map2D.isActiveMapEffect = true
    local mapObject = Engine.GameObject.New("Map")
    -- Walkers stand at a depth equal to their height, in front of the tiles.
    mapObject.transform.position = Engine.Vector3.New(0, 0, 200)
    map = mapObject:AddComponent(Map2D)
    map:Load("demo", "demo", Engine.Vector2.New(5, 5), true)

    local view = Engine.GameObject.New("MapCamera")
    lens = view:AddComponent(Engine.Camera)
    lens.orthographic = true
    lens.orthographicSize = 5
    lens.farClipPlane = 1000
    camera = view:AddComponent(Map2DCamera)
    camera.zValue = -10

    hero = Spawn("Hero", 5.5, 4.5)
    companion = Spawn("Companion", 3.5, 4.5)
    camera:SetCurMap(map)
    camera:Follow(hero.transform)
    companion:Follow(hero, Engine.Vector3.New(0, 0, 1.2), false)
    hero:SetWalkEndCallback(Demo2D.Arrived)
    hero.onTransparent = function(hidden) print(hidden and "the hero is in the tall grass" or "the hero is out") end
    UpdateBeat:Add(Demo2D.Update)
    print("the demo map is open")
end

function Demo2D.Update()
    if not Engine.Input.GetMouseButtonDown(0) then return end
    -- A tap on the interface is the interface's.
    if Engine.EventSystems.EventSystem.IsPointerOverGameObject() then return end
    local mouse = Engine.Input.mousePosition
    local point = lens:ScreenToWorldPoint(Engine.Vector3.New(mouse.x, mouse.y, 10))
    local goal = map:GetNearWalkablePos(point.x, point.y)
    if goal.x < 0 then return end
    print(string.format("the hero walks to %.1f %.1f", goal.x, goal.y))
    hero:WalkTo(goal.x, goal.y, 0.01, true)
end

function Demo2D.Arrived()
    local at = hero.transform.position
    local portal = map:GetPos2Transfer(at.x, at.y)
    print(string.format("the hero arrived at %.1f %.1f", at.x, at.y))
    if portal == 0 then return end
    -- The far portal leads off the map, to the island.
    if portal == 2 then
        Demo2D.Close()
        -- It comes in beside the interface, which stays.
        Zentho.Lua.AssetProxy.LoadScene("scene/scenes/DemoIsland", nil, Engine.SceneManagement.LoadSceneMode.Additive)
        return
    end
    for _, other in ipairs(map:GetTransferList()) do
        if other.idx ~= portal then
            hero:Warp(Engine.Vector3.New(other.pos.x, other.pos.y - 2, 0))
            companion:Warp(Engine.Vector3.New(other.pos.x - 1, other.pos.y - 2, 0))
            camera:WarpTargetPos(hero.transform.position)
            print("the hero went through portal " .. portal)
            return
        end
    end
end

function Demo2D.Close()
    UpdateBeat:Remove(Demo2D.Update)
    map:Release()
    for _, object in ipairs({map, camera, hero, companion}) do
        Engine.Object.Destroy(object.gameObject)
    end
    print("the demo map is closed")
end

return Demo2D
