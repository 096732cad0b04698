/*
 * Builds the table behind the module "scripting.support". Two functions that work directly on the
 * Lua stack are set by hand; the rest, such as rotation math and color parsing, are described on
 * `ScriptSupport` and added by `MakeClass`. The table goes straight among the loaded modules, so
 * `require` finds it without searching for a file.
 */
#include "lua/script_support.h"

#include "engine/core/log.h"
#include "lua/classes.h"
#include "lua/marshal.h"

using namespace Engine;

namespace Scripting {
namespace {

void LogFailure(std::string_view message, std::string_view traceback) {
    Log::Write(LogType::Exception, message, Format("{0}\n", traceback));
}

const TypeInfo& TypeArgument(const Member& member, lua_State* L) {
    // Reads the script's first argument as a type; `ClassOf` and `MethodsOf` both rely on it being
    // at index 1.
    return FromValue<TypeInfo>(Read(*member.vm, L, 1, *kShapeOf<TypeInfo>));
}

/// A class table also for a type that no registry names.
int ClassOf(const Member& member, lua_State* L) {
    const TypeInfo& type = TypeArgument(member, L);
    // The type is read before this push, and the new table on top is what the script receives.
    lua_newtable(L);
    MakeClass(*member.vm, L, type);
    return 1;
}

int MethodsOf(const Member& member, lua_State* L) {
    PushMethodTable(*member.vm, L, TypeArgument(member, L));
    return 1;
}

struct ScriptSupport {
    static void Describe(TypeBuilder<ScriptSupport>& type);
};

void ScriptSupport::Describe(TypeBuilder<ScriptSupport>& type) {
    type.Static("LogFailure", LogFailure)
        .Static("HasProperty", [](const TypeInfo& of, std::string_view name) { return !!of.FindProperty(name); })
        .Static("Euler", Euler)
        .Static("EulerAngles", EulerAngles)
        .Static("AngleAxis", AngleAxis)
        .Static("LookRotation", LookRotation, Defaults(kUp))
        .Static("FromToRotation", FromToRotation)
        .Static("Slerp", Slerp)
        .Static("RotationAngle", Overload<Quaternion, Quaternion>(Angle))
        .Static("VectorAngle", Overload<Vector3, Vector3>(Angle))
        .Static("ParseColor", Color::Parse);
}

}  // namespace

void OpenScriptSupport(Vm& vm, lua_State* L) {
    PushLoadedModules(L);
    lua_newtable(L);
    vm.SetFunction<ClassOf>(L, "ClassOf");
    vm.SetFunction<MethodsOf>(L, "MethodsOf");
    MakeClass(vm, L, TypeOf<ScriptSupport>());
    // Pops the finished table into the table of loaded modules, which is then on top for the last
    // pop.
    lua_setfield(L, -2, "scripting.support");
    lua_pop(L, 1);
}

}  // namespace Scripting
