-- The bag: 10,000 slots in a recycling grid. A click adds gold, which a coin carries to the chest; holding a slot
-- shows what it is.

local Bag = {}

local icons = {"Gem", "Coin", "Key", "Potion", "Sword", "Shield", "Ring", "Scroll"}
local slots = 10000

local function IconOf(index)
    return icons[index % #icons + 1]
end

local TEMPLATE = "UI/Bag.template"

-- `onClose()` is called when the player closes the bag.
function Bag.Open(onClose)
    local root = Zentho.Lua.AssetProxy.LoadAsset(TEMPLATE, false)
    local refs = root:GetComponent(Zentho.UI.RefCollection)
    local list = refs:GetComponentByName("list")
    local gold = refs:GetComponentByName("gold")
    local detail = refs:GetComponentByName("detail")
    local flyer = refs:GetComponentByName("flyer")
    local chest = refs:GetComponentByName("chest")
    local total = 0
    gold:SetNumber(0, false)

    list.OnItemRefresh = function(index, item)
        if index < 0 then return end
        item:GetComponentByName("icon"):SetSprite(IconOf(index))
        item:GetComponentByName("count").text = tostring(index + 1)
    end
    list.OnItemClick = function(index, item, key)
        total = total + (index + 1) * 10
        gold.number = total
        detail.text = string.format("Slot %d: +%d gold", index + 1, (index + 1) * 10)
        local from = item.transform.position
        local sprite = refs:GetComponentByName("flySprite").gameObject
        local icon = refs:GetComponentByName("flyIcon").gameObject
        sprite.transform.position = from
        icon.transform.position = from
        flyer:LuaInit(from + Engine.Vector3.New(0, 90, 0), sprite, icon, chest.position, tostring(index), 0.25, 0.5)
    end
    list.OnItemLongPress = function(index, item)
        detail.text = string.format("Slot %d holds a %s", index + 1, IconOf(index))
    end
    list.OnItemLongPressOver = function(index, item)
        print("Bag: let go of slot " .. (index + 1))
    end
    flyer.onComplete = function(key)
        print("Bag: a coin reached the chest from slot " .. (tonumber(key) + 1))
    end
    list.OnScrollRectInited = function()
        list.totalCount = slots
        list:RefillCells(0)
    end
    list:Init("UI/BagItem.template", 40)

    refs:RegisterBtnEvent(function(key)
        if key == "debug" then GameMain.ShowDebugPanel() end
        if key == "close" then Bag.Close() onClose() end
    end)
    print("Bag: open")
    Bag.root, Bag.list = root, list
    return root
end

function Bag.Close()
    Engine.Object.Destroy(Bag.root)
    Bag.root, Bag.list = nil, nil
    print("Bag: closed")
end

return Bag
