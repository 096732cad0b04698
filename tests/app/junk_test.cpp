// Every member of every registered type, called from a script with junk. Nothing may crash, hang or run out of memory,
// which shows best under the sanitizers. To see which call did, set ZENTHO_TRACE_JUNK; ZENTHO_JUNK_SEED gives other
// junk.

#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "lua/lua_script.h"
#include "lua/modules/native_modules.h"

using namespace Engine;

namespace {

constexpr size_t kShards = 12;

Value TableOf(std::map<std::string, Value> fields) {
    return ToValue(fields);
}

Value Explain(const Shape& shape) {
    return TableOf({{"kind", ToValue(NameOf(shape.kind))},
                    {"type", shape.type ? Value(shape.type()) : Value()},
                    {"element", shape.element ? Explain(*shape.element) : Value()}});
}

Value Explain(const MemberInfo& member, std::span<const Shape* const> inputs, bool isProperty) {
    Value::List shapes;
    for (const Shape* input : inputs) shapes.push_back(Explain(*input));
    return TableOf({{"name", ToValue(member.name)},
                    {"isStatic", Value(member.isStatic)},
                    {"isProperty", Value(isProperty)},
                    {"inputs", Value(shapes)}});
}

/// Its own and those it inherits, up to the engine's bases, which all would repeat.
Value::List MembersOf(const TypeInfo& type) {
    Value::List members;
    for (const TypeInfo* owner = &type; owner; owner = owner->base) {
        if (owner != &type && (TypeOf<Behaviour>().Is(*owner) || owner == &TypeOf<Asset>())) break;
        for (const PropertyInfo& each : owner->properties) {
            if (!(each.flags & Hidden)) members.push_back(Explain(each, {&each.shape, 1}, true));
        }
        for (const MethodInfo& each : owner->methods) {
            if (!(each.flags & Hidden)) members.push_back(Explain(each, each.inputs, false));
        }
    }
    return members;
}

Value NewInstance(TestWorld& world, const TypeInfo& type, bool isAsleep, bool isTemplate) {
    const bool isComponent = type.Is(TypeOf<Component>());
    if (!isComponent && !TypeOf<GameObject>().Is(type)) return type.NewInstance();

    const Held<GameObject> object = isTemplate ? world.ReadTemplate("{}") : Held<GameObject>(world.NewObject());
    if (isAsleep) object->SetActive(false);
    if (!isComponent) return ToValue(object);
    const Ref<Component> existing = object->GetComponent(type);
    return ToValue(existing ? existing : object->AddComponent(type));
}

/// Whether the client has booted, and which of the types to take.
class Junk : public testing::TestWithParam<std::tuple<bool, size_t>> {};

TEST_P(Junk, CrashesNoMember) {
    const auto [isBooted, shard] = GetParam();
    const char* seed = std::getenv("ZENTHO_JUNK_SEED");
    std::string_view typeName;
    // Junk that passes for an address must not leave this machine.
    setenv("http_proxy", "http://127.0.0.1:1", true);
    BootedWorld world(isBooted);
    std::filesystem::current_path(world.folder / "cache");
    Log::SetSink(nullptr);

    LuaScript lua;
    std::vector<const TypeInfo*> types = RegisteredTypes();
    for (const char* module : {"struct", "pb", "fixmath", "fix_rander", "crypt"}) {
        OpenModule(*lua.state, module);
        types.push_back(lua.Eval<Value>(Format("{0}.GetClassType()", module)).If<TypeInfo>());
    }
    lua.Set("AllTypes", types);
    lua.Set("NewInstance", std::function([&](const TypeInfo& type, bool isAsleep, bool isTemplate) {
                return NewInstance(world, type, isAsleep, isTemplate);
            }));
    lua.Set("NoteCall", std::function([&, trace = std::getenv("ZENTHO_TRACE_JUNK")](std::string_view member) {
                if (trace) std::cerr << typeName << '.' << member << '\n';
            }));
    lua.Run(AsText(ReadWholeFile(SourceFolder() / "tests/app/junk_calls.lua")));

    const auto callWithJunk = lua.state->GetFunction("CallWithJunk");
    for (size_t index = shard; index < types.size(); index += kShards) {
        typeName = types[index]->name;
        (*callWithJunk)(types[index], MembersOf(*types[index]), ParseInteger<size_t>(seed ? seed : "").value_or(index));
        world.Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, Junk, testing::Combine(testing::Bool(), testing::Range(size_t{0}, kShards)));

}  // namespace
