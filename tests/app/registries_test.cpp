/*
 * Checks the tables that bind C++ types and delegate constructors to Lua, first as data and then
 * through scripts that use them. Tests that read modules or types call InstallRegistries or boot a
 * world first, while the delegate table is also used without either. An entry with a signature
 * counts as a delegate constructor and one without as a type, and the expected tables rest on that
 * split. Two of those tables compare by position, so a new or moved registration means editing the
 * matching row. The later tests run Lua in a bare LuaScript or a BootedWorld and compare what
 * comes back.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "app/reference.h"
#include "engine/core/files.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/pathfinding/node_flags.h"
#include "engine/pathfinding/path_host.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"
#include "script_host/lua_binder.h"
#include "support/captured_log.h"

using namespace Engine;
using namespace Zentho::App;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// One row of the module table. The entries without a signature are counted in types and those with
// one in constructors, so the two add up to all the entries of the module.
struct ModuleCounts {
    std::string path;
    size_t types = 0;
    size_t constructors = 0;
    bool operator==(const ModuleCounts&) const = default;
    // Prints the fields in the order of the table's columns, so that a failure reads like the row
    // to change: Engine.AI comes out as "Engine.AI" 7 0.
    friend std::ostream& operator<<(std::ostream& out, const ModuleCounts& module) {
        return out << '"' << module.path << "\" " << module.types << ' ' << module.constructors;
    }
};

TEST(Registries, ModulesComeInTheirOrderWithTheirEntries) {
    InstallRegistries();
    // Modules without entries of their own, such as Motion or Lite, still have a row, and a parent
    // stands before its children. The root module has the empty path.
    const ModuleCounts expected[] = {
        {"", 36, 4},
        {"Binding", 2, 0},
        {"Motion", 0, 0},
        {"Motion.Tweening", 16, 1},
        {"Motion.Tweening.Core", 2, 26},
        {"Engine", 70, 0},
        {"Engine.AI", 7, 0},
        {"Engine.AI.NavMesh", 0, 1},
        {"Engine.SceneManagement", 3, 0},
        {"Engine.EventSystems", 19, 0},
        {"Engine.EventSystems.ExecuteEvents", 0, 17},
        {"Engine.UI", 47, 0},
        {"Engine.UI.Slider", 1, 0},
        {"Engine.UI.InputField", 3, 1},
        {"Engine.UI.CanvasScaler", 2, 0},
        {"Engine.UI.Toggle", 1, 0},
        {"Engine.Experimental", 0, 0},
        {"Engine.Experimental.UI", 1, 0},
        {"Engine.Events", 6, 16},
        {"Engine.RectTransform", 0, 1},
        {"Engine.Camera", 0, 1},
        {"Engine.Application", 0, 3},
        {"Engine.AudioClip", 0, 2},
        {"Engine.Canvas", 0, 1},
        {"Zentho", 6, 0},
        {"Zentho.Asset", 3, 0},
        {"Zentho.Asset.Update", 0, 0},
        {"Zentho.Asset.Update.CommonDefine", 2, 0},
        {"Zentho.Asset.Update.CommonDefine.BuildConfig", 1, 0},
        {"Zentho.Base", 3, 0},
        {"Zentho.Utils", 2, 0},
        {"Zentho.Locale", 2, 0},
        {"Zentho.Locale.UTF8Dictionary", 0, 2},
        {"Zentho.Login", 2, 0},
        {"Zentho.UI", 8, 0},
        {"Zentho.SDK", 8, 0},
        {"Zentho.SDK.SDKSystem", 1, 0},
        {"Zentho.Utilities", 4, 0},
        {"Zentho.Network", 1, 0},
        {"Zentho.Network.NetworkManager", 1, 0},
        {"Zentho.Event", 2, 0},
        {"Zentho.Lua", 4, 0},
        {"Zentho.Lua.NetProxy", 0, 1},
        {"Zentho.HttpHelper", 0, 1},
        {"Zentho.ModelRotate", 0, 1},
        {"Zentho.UIFollowTarget", 0, 1},
        {"Zentho.FollowTarget", 0, 1},
        {"Scripting", 1, 0},
        {"Runtime", 2, 28},
        {"Runtime.IO", 3, 0},
        {"Lite", 0, 0},
        {"Lite.Pages", 1, 0},
        {"Ravo", 36, 0},
        {"Ravo.FSequenceAdapter", 0, 4},
        {"Backdrop", 0, 0},
        {"Backdrop.Effects", 0, 0},
        {"Backdrop.Effects.UI", 1, 0},
        {"Pathfinding", 3, 0},
        {"Pathfinding.SimpleSmoothModifier", 1, 0},
        {"Skeletal", 6, 0},
        {"Skeletal.Scene", 3, 2},
        {"Skeletal.Scene.SkeletonRenderer", 0, 2},
        {"Skeletal.AnimationState", 0, 2},
        {"TileMaps", 2, 0},
        {"CrashReportAgent", 0, 1},
        {"WebViewObject", 0, 8},
    };
    std::vector<ModuleCounts> modules;
    for (const ScriptModule& module : ScriptModules()) {
        // The entries are pointers, which count_if follows when it applies the member. A signature
        // that is set marks a delegate constructor.
        const auto constructors = std::ranges::count_if(module.entries, &Scripting::Binding::signature);
        // The count is signed and braces refuse to narrow it, hence the cast. The subtraction
        // cannot wrap, as the count is at most the size: Engine.UI.InputField has 4 entries, 1
        // with a signature, which leaves 3 types.
        modules.push_back({module.path, module.entries.size() - constructors, size_t(constructors)});
    }
    // Compares row by row, so a module in the wrong place fails even when its numbers are right.
    EXPECT_THAT(modules, ElementsAreArray(expected));

    // Preloaded types stay out of the globals until a script requires them, which
    // EveryEntryIsFoundUnderItsName checks one by one.
    const auto preloads = std::ranges::count_if(ScriptTypes(), &Scripting::Binding::isPreloaded);
    EXPECT_EQ(preloads, 13);
    // Only delegates with a name can be reached from a script. The constructor column above adds
    // up to the same 128, so a new named delegate should change a row there as well as this
    // number.
    const auto constructors =
        std::ranges::count_if(ScriptDelegates(), [](const auto& entry) { return !entry.name.empty(); });
    EXPECT_EQ(constructors, 128);
}

// Splits the type counts of the test above by kind. The three numbers of a row add up to the
// module's types there: for Engine, 45 + 16 + 9 = 70.
TEST(Registries, ModulesHoldTheirKindsOfEntry) {
    InstallRegistries();
    // Classes, enumerations and static libraries.
    const std::map<std::string, std::array<int, 3>> expected = {
        {"Engine", {45, 16, 9}},
        {"Engine.UI", {41, 1, 5}},
        {"Engine.UI.Slider", {1, 0, 0}},
        {"Engine.UI.InputField", {2, 1, 0}},
        {"Engine.UI.CanvasScaler", {0, 2, 0}},
        {"Engine.UI.Toggle", {1, 0, 0}},
        {"Engine.Experimental.UI", {0, 0, 1}},
        {"Engine.Events", {6, 0, 0}},
        {"Binding", {1, 1, 0}},
        {"Motion.Tweening", {5, 7, 4}},
        {"Motion.Tweening.Core", {1, 1, 0}},
        {"Runtime", {2, 0, 0}},
        {"Runtime.IO", {2, 1, 0}},
        {"Lite.Pages", {1, 0, 0}},
        {"Ravo", {30, 4, 2}},
        {"Backdrop.Effects.UI", {1, 0, 0}},
        {"Pathfinding", {3, 0, 0}},
        {"Pathfinding.SimpleSmoothModifier", {0, 1, 0}},
        {"Skeletal", {6, 0, 0}},
        {"Skeletal.Scene", {2, 0, 1}},
        {"TileMaps", {1, 0, 1}},
    };
    for (const ScriptModule& module : ScriptModules()) {
        const auto found = expected.find(module.path);
        // Modules without a row are passed over, among them those under Zentho, whose kinds the
        // next test lists entry by entry.
        if (found == expected.end()) continue;
        std::array<int, 3> kinds{};
        for (const Scripting::Binding* entry : module.entries) {
            const std::string_view kind = KindOf(*entry);
            // Each comparison adds 0 or 1, so an entry of another kind counts nowhere. That is how
            // Engine.Events gets {6, 0, 0} although it also holds 16 constructors.
            kinds[0] += kind == "class";
            kinds[1] += kind == "enumeration";
            kinds[2] += kind == "static library";
        }
        EXPECT_EQ(kinds, found->second) << module.path;
    }
}

TEST(Registries, TheClientsOwnTypesComeInOrderWithTheirKindsAndBases) {
    InstallRegistries();
    const std::string behaviour = "Engine.Behaviour", uiBehaviour = "Engine.EventSystems.UIBehaviour";
    const std::string lib = "static library", enumeration = "enumeration";
    // Script name, kind and the name of the direct base, empty where there is none. The rows
    // follow the order of the modules and, within one, of its entries: the first six are the 6
    // types of Zentho, the next three those of Zentho.Asset.
    const std::array<std::string, 3> expected[] = {
        {"Zentho.HttpHelper", "class", behaviour},
        {"Zentho.ModelRotate", "class", behaviour},
        {"Zentho.UIFollowTarget", "class", behaviour},
        {"Zentho.LookAtTarget", "class", behaviour},
        {"Zentho.FollowTarget", "class", behaviour},
        {"Zentho.Initializer", "class", behaviour},
        {"Zentho.Asset.ImageSetManager", "class", behaviour},
        {"Zentho.Asset.ImageSetComponent", "class", "Zentho.Base.AlwaysDestroyBehaviour"},
        {"Zentho.Asset.ObjectPoolManager", "class",
         "Zentho.Utilities.SingletonBehaviour_Zentho_Asset_ObjectPoolManager"},
        {"Zentho.Asset.Update.CommonDefine.BuildConfig", "class", ""},
        {"Zentho.Asset.Update.CommonDefine.ServerConfigInfo", "class", ""},
        {"Zentho.Asset.Update.CommonDefine.BuildConfig.ServerInfo", "class", ""},
        {"Zentho.Base.GameClock", "class", behaviour},
        {"Zentho.Base.AlwaysDestroyBehaviour", "class", behaviour},
        {"Zentho.Base.AlwaysDestroyUIBehaviour", "class", uiBehaviour},
        {"Zentho.Utils.ConvertUtil", lib, ""},
        {"Zentho.Utils.ApplicationUtil", lib, ""},
        {"Zentho.Locale.Localization", "class", behaviour},
        {"Zentho.Locale.UTF8Dictionary", lib, ""},
        {"Zentho.Login.LoginSystem", lib, ""},
        {"Zentho.Login.LoginSystemCallBack", "class", ""},
        {"Zentho.UI.TextEx", "class", "Engine.UI.Text"},
        {"Zentho.UI.UIComponentScript", "class", "Zentho.Base.AlwaysDestroyUIBehaviour"},
        {"Zentho.UI.UIComponentAsset", "class", "Zentho.UI.UIComponentScript"},
        {"Zentho.UI.UIComponentEffect", "class", "Zentho.UI.UIComponentAsset"},
        {"Zentho.UI.RefCollection", "class", "Zentho.Base.AlwaysDestroyBehaviour"},
        {"Zentho.UI.RecyclingList", "class", "Zentho.UI.RecyclingListBase"},
        {"Zentho.UI.RecyclingListBase", "class", uiBehaviour},
        {"Zentho.UI.UISetImageScript", "class", "Zentho.Asset.ImageSetComponent"},
        {"Zentho.SDK.ZenthoSDK", lib, ""},
        {"Zentho.SDK.SDKSystem", "class", "Zentho.Utilities.SingletonBehaviour_Zentho_SDK_SDKSystem"},
        {"Zentho.SDK.SDKCallback", "class", ""},
        {"Zentho.SDK.SDKConfig", lib, ""},
        {"Zentho.SDK.DeviceInfo", lib, ""},
        {"Zentho.SDK.SystemInfo", lib, ""},
        {"Zentho.SDK.ReyunTracking", lib, ""},
        {"Zentho.SDK.OceanEngine", lib, ""},
        {"Zentho.SDK.SDKSystem.LoginResult", "class", ""},
        {"Zentho.Utilities.SingletonBehaviour_Zentho_SDK_SDKSystem", "class", behaviour},
        {"Zentho.Utilities.Singleton_Zentho_Network_NetworkManager", "class", ""},
        {"Zentho.Utilities.BitFlagSetProxy", "class", ""},
        {"Zentho.Utilities.SingletonBehaviour_Zentho_Asset_ObjectPoolManager", "class", behaviour},
        {"Zentho.Network.NetworkManager", "class", "Zentho.Utilities.Singleton_Zentho_Network_NetworkManager"},
        {"Zentho.Network.NetworkManager.Status", enumeration, ""},
        {"Zentho.Event.Finger", "class", ""},
        {"Zentho.Event.InputTouch", "class", behaviour},
        {"Zentho.Lua.ConfigProxy", lib, ""},
        {"Zentho.Lua.AssetProxy", lib, ""},
        {"Zentho.Lua.NetProxy", lib, ""},
        {"Zentho.Lua.PlayerPrefsProxy", lib, ""},
    };
    std::vector<std::array<std::string, 3>> found;
    for (const ScriptModule& module : ScriptModules()) {
        if (!module.path.starts_with("Zentho")) continue;
        for (const Scripting::Binding* entry : module.entries) {
            // Constructors are skipped before type is called, because an entry need not have one.
            if (entry->signature) continue;
            // Only the nearest base is taken. UIComponentEffect therefore shows UIComponentAsset,
            // and the rest of its chain is read from the rows of its bases.
            const TypeInfo* base = entry->type().base;
            found.push_back({std::string(entry->ScriptName()), std::string(KindOf(*entry)), base ? base->name : ""});
        }
    }
    EXPECT_THAT(found, ElementsAreArray(expected));
}

TEST(Registries, ScriptsSeeTheMembersOfAClassAndItsBases) {
    BootedWorld world;
    // The variable is global on purpose: each case below runs as a chunk of its own, and a local
    // would be gone by then.
    world.RunScript("effect = Engine.GameObject.New('e'):AddComponent(Zentho.UI.UIComponentEffect)");
    // RunScript gives the results as text with a space between them and booleans as True or False.
    // In the last case the extra parentheses keep only the first result of pcall, so the expected
    // text does not depend on the error message: reading a member that the library lacks must
    // raise instead of giving nil.
    const std::pair<std::string, std::string> kCases[] = {
        {"return effect.AssetPath == '', effect.sortingOrder, effect.posZ", "True 0 0"},
        {"return Zentho.UI.UIComponentEffect.GetClassType().FullName, tostring(Zentho.UI.UIComponentEffect)",
         "Zentho.UI.UIComponentEffect Zentho.UI.UIComponentEffect"},
        {"return effect == effect.gameObject:GetComponent(Zentho.UI.UIComponentEffect)", "True"},
        {"return Zentho.Network.NetworkManager.Status.IntToEnum(2) == Zentho.Network.NetworkManager.Status.CLOSE",
         "True"},
        {"Zentho.Lua.PlayerPrefsProxy.SetString('k', 'v') return Zentho.Lua.PlayerPrefsProxy.GetString('k', '')", "v"},
        {"return (pcall(function() return Zentho.Locale.UTF8Dictionary.Localize end))", "False"},
    };
    for (const auto& [code, results] : kCases) EXPECT_EQ(world.RunScript(code), results) << code;
}

TEST(Registries, BindingAStateLogsWhatItCost) {
    InstallRegistries();
    // Starts after the installation and before the binding, so that the line sought must come from
    // what follows. The pattern allows an exponent because a very short time may be printed with
    // one.
    CapturedLog log;
    Scripting::State state;
    LuaBinder::Bind(state);
    EXPECT_THAT(log.Infos(), testing::Contains(testing::MatchesRegex("Register lua type cost time: [0-9.e+-]+")));
}

// The delegate table belongs to the process and not to a state, so Init has to replace or reuse
// what is there. If it appended, the second count would be 256 instead of 128.
TEST(Registries, ANewStateRefillsTheSameDelegateTable) {
    Scripting::DelegateFactory::Init(ScriptDelegates());
    const size_t first = Scripting::DelegateFactory::Count();
    Scripting::DelegateFactory::Init(ScriptDelegates());
    EXPECT_EQ(Scripting::DelegateFactory::Count(), first);
    EXPECT_EQ(first, 128);
}

TEST(Registries, AConstructorsCallbackGetsTheSelfTableFirstWhenGivenOne) {
    LuaScript lua;
    // Binds the delegates alone, which is enough for constructors to be found under their dotted
    // names.
    lua.state->Bind(ScriptDelegates());
    // Both seen and note are global because the later chunks use them. The parentheses around the
    // dots turn a call without arguments into one nil, as tostring raises an error when it gets no
    // value at all. Each constructor's result is called at once: the plain callback sees 1
    // argument, the one with a self table sees 2 with self in front, and Runtime.Action passes
    // none.
    lua.Run(R"(
        seen = {}
        function note(...) seen[#seen + 1] = select("#", ...) .. ":" .. tostring((...)) end
        local self = setmetatable({}, {__tostring = function() return "self" end})
        Engine.Events.UIAction_float(note)(2)
        Engine.Events.UIAction_float(note, self)(2)
        Runtime.Action(note)())");
    EXPECT_EQ(lua.Eval<std::string>("table.concat(seen, ' ')"), "1:2 2:self 0:nil");
    // The first argument must be a function and the second, if given, a table; a number in either
    // place raises an error that reaches C++ as an exception.
    for (const char* wrong : {"Runtime.Action(1)", "Runtime.Action(note, 1)"}) {
        EXPECT_THROW(lua.Run(wrong), std::exception) << wrong;
    }
}

TEST(Registries, EveryEntryIsFoundUnderItsName) {
    BootedWorld world;
    // One set serves both registries, so a type and a delegate may not share a name either.
    std::set<std::string_view> names;
    for (const auto registry : {ScriptTypes(), ScriptDelegates()}) {
        for (const Scripting::Binding& entry : registry) {
            const std::string_view name = entry.ScriptName();
            if (name.empty()) continue;
            EXPECT_TRUE(names.insert(name).second) << name << " is there twice";
            // Must run before the check below, which reads the name as a global and would find nil
            // for a preloaded type. It also proves that require returns the very table that it
            // leaves under the name.
            if (entry.isPreloaded) world.RunScript(Format("assert({0} == nil and require '{0}' == {0})", name));
            // A type answers with its own TypeInfo name, which is what the result is compared
            // with, and not with the script name. A constructor given a function without a self
            // table hands that same function back.
            const std::string check = entry.type ? "return {0}.GetClassType().FullName" : "return {0}(print) == print";
            EXPECT_EQ(world.RunScript(Format(check, name)), entry.type ? entry.type().name : "True");
        }
    }
}

TEST(Registries, ScriptsCanSupplyEveryCallbackThatAMemberTakes) {
    InstallRegistries();
    Scripting::DelegateFactory::Init(ScriptDelegates());

    std::vector<std::string> missing;
    // Collects what is missing instead of failing at once, so that one run names every gap.
    // Members flagged Hidden need no constructor.
    const auto check = [&](const MemberInfo& member, const Shape& shape) {
        if (shape.kind != Kind::Callback || (member.flags & Hidden) || Scripting::DelegateFactory::Has(shape)) return;
        missing.push_back(Format("{0}.{1}: {2}", member.owner->name, member.name, shape));
    };
    for (const TypeInfo* type : RegisteredTypes()) {
        // Properties and method inputs are where a script has to hand over a callback; what a
        // method returns is not looked at.
        for (const PropertyInfo& property : type->properties) check(property, *property.shape);
        for (const MethodInfo& method : type->methods) {
            for (const Shape* input : method.inputs) check(method, *input);
        }
    }
    EXPECT_THAT(missing, IsEmpty()) << "Add their types to src/app/script_delegates.cpp";
}

TEST(Registries, WhatThisPlatformCannotDoRaisesAnErrorThatSaysSo) {
    InstallRegistries();
    LuaScript lua;
    // Each call here must raise an error that names the platform as the reason, so a call that
    // returns quietly fails the test too.
    for (const char* call : {"Lite.Pages.LitePageView.Show('http://127.0.0.1/')"}) {
        try {
            lua.Run(call);
            ADD_FAILURE() << call << " did not raise";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("not available on this platform")) << call;
        }
    }
}

TEST(Registries, ScriptsFindPathsOnTheNavigationGrid) {
    InstallRegistries();
    Engine::AI::NavMeshData grid;
    // Three cells in a row along x with their centres at 0.5, 1.5 and 2.5, of which the last is
    // not walkable.
    grid.Load(GridGraph(3, 1, 1, {1.5f, 0, 0.5f}, {NodeFlags::kWalkable, NodeFlags::kWalkable, 0}).Write());
    Engine::AI::NavMesh::AddNavMeshData(grid);
    LuaScript lua;
    // The results are global so that Eval can read them below. The sample point lies in the
    // blocked cell, and the nearest walkable centre, at 1.5, is 1 away and so within the limit of
    // 1.5.
    lua.Run(R"(
        local NavMesh = Engine.AI.NavMesh
        path, hit = Engine.AI.NavMeshPath.New(), Engine.AI.NavMeshHit.New()
        found = NavMesh.CalculatePath(Engine.Vector3(0.5, 0, 0.5), Engine.Vector3(1.5, 0, 0.5), NavMesh.AllAreas, path)
        sampled = NavMesh.SamplePosition(Engine.Vector3(2.5, 0, 0.5), hit, 1.5, NavMesh.AllAreas))");
    // The mesh data is shared by the whole process and would otherwise reach later tests. The path
    // and the hit keep what was written to them, so they can still be read afterwards.
    Engine::AI::NavMesh::RemoveAllNavMeshData();

    EXPECT_EQ(lua.Eval<std::string>("tostring(found) .. ' ' .. #path.corners .. ' ' .. path.status"), "true 2 0");
    EXPECT_EQ(lua.Eval<std::string>("tostring(sampled) .. ' ' .. hit.position.x .. ' ' .. hit.distance"), "true 1.5 1");
}

TEST(Registries, ScriptsReshapeAFoundPath) {
    BootedWorld world;
    // Straightening drops (1,0), which lies on the line between its neighbours. Without the exact
    // start the first point goes. One round of corner cutting puts points at a quarter and three
    // quarters of each leg and keeps both ends: the leg from 0 to 4 gives 1 and 3.
    const std::string found = world.RunScript(R"(
        local V, Pathfinding = Engine.Vector3, Pathfinding
        local function text(points)
            local out = {}
            for i, point in ipairs(points) do out[i] = point.x .. "," .. point.z end
            return table.concat(out, " ")
        end
        local corner = {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 0, 1)}
        local ends = Pathfinding.StartEndModifier.New()
        ends.exactStartPoint = false
        local smooth = Pathfinding.SimpleSmoothModifier.New()
        smooth.smoothType, smooth.iterations = Pathfinding.SimpleSmoothModifier.SmoothType.CornerCutting, 1
        local found = {text(Pathfinding.StraightenModifier.New():Apply(corner)), text(ends:Apply(corner)),
                       text(smooth:Apply({V(0, 0, 0), V(4, 0, 0), V(4, 0, 4)}))}
        -- Rounds and pieces are bounded, whatever a script asks for.
        smooth.iterations = 1000000
        found[4] = #smooth:Apply(corner)
        smooth.smoothType, smooth.maxSegmentLength = Pathfinding.SimpleSmoothModifier.SmoothType.Simple, 1e-30
        found[5] = #smooth:Apply(corner)
        return table.concat(found, " | "))");
    // Cutting turns n points into 2(n - 1) + 2 = 2n, so the 4 corners double with each round
    // allowed, hence the shift. Simple smoothing splits each of the 3 legs into at most
    // kMaxPiecesPerLeg pieces, and the 1 is the starting point.
    EXPECT_EQ(found, Format("0,0 2,0 2,1 | 1,0 2,0 2,1 | 0,0 1,0 3,0 4,1 4,3 4,4 | {0} | {1}",
                            4 << SimpleSmoothModifier::kMaxIterations, 3 * SimpleSmoothModifier::kMaxPiecesPerLeg + 1));
}

TEST(Registries, TheCommittedReferenceIsUpToDate) {
    InstallRegistries();
    const Bytes committed = ReadWholeFile(SourceFolder() / "docs/reference.md");
    // Compared with EXPECT_TRUE so that a failure prints the command and not both documents in
    // full.
    EXPECT_TRUE(AsText(committed) == ScriptReference())
        << "Refresh it with: build/release/zentho --print-reference > docs/reference.md";
}

}  // namespace
