/*
 * Carries values between the engine and the Lua stack. Pushing goes through `PushNested`, which
 * picks a Lua form by the kind of value and recurses into lists and maps. Reading starts in
 * `Detail::Read`, which asks `FitOf` whether the Lua value suits the wanted `Shape`, throws if
 * not, and otherwise hands over to `ReadTable` or `ReadAny`. Both sides must agree on each form,
 * as the helpers rely on the checks made before them. Text may be borrowed from Lua, so whatever
 * outlasts its stack slot is made `Owned`.
 */
#include "lua/marshal.h"

#include "engine/core/format.h"
#include "lua/box.h"
#include "lua/classes.h"
#include "lua/delegates.h"
#include "lua/floats.h"
#include "lua/runtime_type.h"
#include "lua/wide_integer.h"

using namespace Engine;

namespace Scripting {
namespace {

constexpr int kMaxNesting = 64;

void PushNested(Vm& vm, lua_State* L, const Value& value, int depth);

void PushList(Vm& vm, lua_State* L, const Value::List& list, int depth) {
    lua_createtable(L, static_cast<int>(list.size()), 0);
    for (int position = 0; const Value& element : list) {
        PushNested(vm, L, element, depth);
        // Lua lists start at 1, hence the increment before use. An element that pushes nil leaves
        // a hole, and `ReadList` would stop there.
        lua_rawseti(L, -2, ++position);
    }
}

void PushMap(Vm& vm, lua_State* L, const Value::Map& map, int depth) {
    lua_createtable(L, 0, static_cast<int>(map.size()));
    for (const auto& [key, element] : map) {
        PushNested(vm, L, key, depth);
        // Lua raises an error for a nil key, so such an entry is left out. A `Table` of another
        // state is one key that arrives as nil.
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
        } else {
            PushNested(vm, L, element, depth);
            lua_rawset(L, -3);
        }
    }
}

void PushRecordOrTable(Vm& vm, lua_State* L, const Value& value) {
    const auto* table = static_cast<const Table*>(value.SelfFor(TypeOf<Table>()));
    if (!table) return PushRecord(vm, L, value);
    // A reference means nothing in another state, so a foreign table becomes nil.
    table->BelongsTo(vm) ? table->Push(L) : lua_pushnil(L);
}

void PushNested(Vm& vm, lua_State* L, const Value& value, int depth) {
    if (const auto* number = value.If<double>()) return lua_pushnumber(L, *number);
    if (const auto* integer = value.If<std::int64_t>()) return PushInteger(vm, L, *integer);
    if (const auto* flag = value.If<bool>()) return lua_pushboolean(L, *flag);
    if (const auto* text = value.If<std::string_view>()) return PushText(L, *text);
    if (const auto* floats = value.If<Value::Floats>()) return PushFloats(vm, L, *floats);
    if (const auto* object = value.If<Ref<Object>>()) return PushObject(vm, L, *object);
    if (value.If<Value::Record>()) return PushRecordOrTable(vm, L, value);
    if (const auto* integer = value.If<std::uint64_t>()) return PushInteger(vm, L, *integer);
    if (const auto* type = value.If<TypeInfo>()) return PushRecord(vm, L, ToValue(&Runtime::Type::Of(*type)));
    if (value.If<Value::Callables>()) return PushCallback(vm, L, value);

    // The outermost value has depth 0, so 64 lists within each other pass and the 65th throws.
    // Numbers, text and the other kinds handled above return before this check.
    if (depth == kMaxNesting) throw TypeError("lists and maps are nested too deeply");
    if (const auto* list = value.If<Value::List>()) return PushList(vm, L, *list, depth + 1);
    if (const auto* map = value.If<Value::Map>()) return PushMap(vm, L, *map, depth + 1);
    lua_pushnil(L);
}

/// Up to the first nil: the length of a table with holes can be anything.
Value ReadList(Vm& vm, lua_State* L, int index, const Shape& shape) {
    Value::List list;
    for (int position = 1; lua_rawgeti(L, index, position), !lua_isnil(L, -1); ++position) {
        // The element is popped next, after which Lua may collect a string that the value only
        // borrows. `Read` gets the absolute index because its helpers push onto the stack.
        list.push_back(Read(vm, L, lua_gettop(L), *shape.element).Owned());
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return Value(std::move(list));
}

Value ReadMap(Vm& vm, lua_State* L, int index, const Shape& shape) {
    Value::Map map;
    // `lua_next` needs the key unchanged to go on, which holds for number keys read as text
    // because `ReadNumberAsText` converts a copy.
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        const int top = lua_gettop(L);
        map.emplace_back(Read(vm, L, top - 1, *shape.key).Owned(), Read(vm, L, top, *shape.element).Owned());
    }
    return Value(std::move(map));
}

/// From a copy, since Lua turns a number into text where it stands.
Value ReadNumberAsText(lua_State* L, int index) {
    lua_pushvalue(L, index);
    // Copied into a `std::string` before the pop, since the text belongs to the Lua value.
    Value text{std::string(TextAt(L, -1))};
    lua_pop(L, 1);
    return text;
}

Value ReadReference(Vm& vm, lua_State* L, int index) {
    return ToValue(std::make_shared<Table>(vm, L, index));
}

/// The description that a class table or a `Runtime.Type` stands for.
const TypeInfo* TypeAt(Vm& vm, lua_State* L, int index) {
    // Null when the value is neither, so callers can use this as a test too.
    const Box* box = BoxAt(L, index);
    if (!box) return ClassAt(vm, L, index);
    const auto* type = static_cast<const Runtime::Type*>(box->value.SelfFor(TypeOf<Runtime::Type>()));
    return type ? &type->info : nullptr;
}

bool IsWhole(double number) {
    return number == std::trunc(number);
}

Fit ExactIf(bool exact) {
    return exact ? Fit::Exact : Fit::Converted;
}

Fit FitOfNumber(double number, Kind kind) {
    switch (kind) {
        case Kind::Number: return Fit::Exact;
        case Kind::Integer:
        // For an integer, 3.0 is exact and 3.5 only converted; neither is refused.
        case Kind::Enum: return ExactIf(IsWhole(number));
        case Kind::Text: return Fit::Converted;
        default: return Fit::No;
    }
}

Fit FitOfTable(Vm& vm, lua_State* L, int index, const Shape& shape) {
    switch (shape.kind) {
        case Kind::List:
        // A vector or a class table is still accepted as a list or map, but as the poorer fit.
        case Kind::Map: return ExactIf(FloatsKindAt(vm, L, index) == Kind::None && !ClassAt(vm, L, index));
        case Kind::Type: return ClassAt(vm, L, index) ? Fit::Exact : Fit::No;
        // Among records, only `Table` accepts a Lua table, and it refers to the table instead of
        // copying it. Other records must come in a box.
        case Kind::Record: return &shape.type() == &TypeOf<Table>() ? Fit::Exact : Fit::No;
        // Decided by the fields first and the metatable second: a plain table with the right
        // numbers is converted, one with the class of that kind is exact. Kinds without axes get
        // `Fit::No`.
        default: return ReadFloats(L, index, shape.kind) ? ExactIf(FloatsKindAt(vm, L, index) == shape.kind) : Fit::No;
    }
}

bool BoxFits(Vm& vm, lua_State* L, int index, const Shape& shape) {
    const Box* box = BoxAt(L, index);
    if (!box) return false;
    switch (shape.kind) {
        case Kind::Object:
        case Kind::Record: return box->value.SelfFor(shape.type());
        case Kind::Type: return TypeAt(vm, L, index);
        // A box without a type is one that holds a callback.
        case Kind::Callback: return !box->type;
        default: return false;
    }
}

Value ReadTable(Vm& vm, lua_State* L, int index, const Shape& shape) {
    switch (shape.kind) {
        case Kind::List: return ReadList(vm, L, index, shape);
        case Kind::Map: return ReadMap(vm, L, index, shape);
        // Cannot be null here, because `FitOfTable` has already refused tables that are not
        // classes.
        case Kind::Type: return Value(*ClassAt(vm, L, index));
        default: return ReadReference(vm, L, index);
    }
}

}  // namespace

void Detail::Push(Vm& vm, lua_State* L, const Value& value) {
    PushNested(vm, L, value, 0);
}

void PushAll(Vm& vm, lua_State* L, std::span<const Value> values) {
    for (const Value& value : values) Push(vm, L, value);
}

// Grades without converting or throwing. `Fit::Converted` still lets `Detail::Read` accept the
// value; only `Fit::No` refuses it.
Fit FitOf(Vm& vm, lua_State* L, int index, const Shape& shape) {
    const Kind kind = shape.kind;
    const auto only = [](bool fits) { return fits ? Fit::Exact : Fit::No; };
    // Comes before the nil case, so `Kind::Any` takes nil whatever `nullable` says.
    if (kind == Kind::Any) return Fit::Converted;
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return only(shape.nullable);
        case LUA_TBOOLEAN: return only(kind == Kind::Bool);
        case LUA_TNUMBER: return FitOfNumber(lua_tonumber(L, index), kind);
        case LUA_TSTRING: return only(kind == Kind::Text || kind == Kind::Bytes);
        case LUA_TFUNCTION: return only(kind == Kind::Callback);
        case LUA_TTABLE: return FitOfTable(vm, L, index, shape);
        case LUA_TUSERDATA: return only(BoxFits(vm, L, index, shape));
        // A wide integer may lose digits as a number, so that counts as converted.
        case kWideIntegerType: return kind == Kind::Number ? Fit::Converted : only(kind == Kind::Integer);
        default: return Fit::No;
    }
}

Value Detail::Read(Vm& vm, lua_State* L, int index, const Shape& shape) {
    const int type = lua_type(L, index);
    if (type == LUA_TTABLE) {
        // Tried first because it both checks and reads the fields, which `FitOf` would otherwise
        // do a second time. It yields nothing for kinds without axes, and those go on below.
        if (const auto floats = ReadFloats(L, index, shape.kind)) return Value(*floats);
    }
    // From here on the value is known to fit, which the readers below take for granted.
    if (FitOf(vm, L, index, shape) == Fit::No) {
        throw TypeError(Format("expected {0}, got {1}", shape.ToString(), NameAt(L, index)));
    }

    if (type == LUA_TNUMBER && shape.kind == Kind::Text) return ReadNumberAsText(L, index);
    // Under `Kind::Any` the shape says nothing about the table, so `ReadAny` judges it by its
    // metatable instead.
    if (type == LUA_TTABLE && shape.kind != Kind::Any) return ReadTable(vm, L, index, shape);
    // Only bare functions are checked; a callback that comes in a box passes without it.
    if (type == LUA_TFUNCTION && shape.kind == Kind::Callback) RequireDelegateType(vm, shape);
    return ReadAny(vm, L, index);
}

Value ReadAny(Vm& vm, lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return Value(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER: return Value(lua_tonumber(L, index));
        // Points into Lua's own string, so it holds only while that string is alive; callers that
        // keep it must use `Owned`.
        case LUA_TSTRING: return Value::Borrowed(TextAt(L, index));
        case LUA_TFUNCTION: return Value(Value::Callables{FunctionAt(vm, L, index)});
        case kWideIntegerType: return ReadWideInteger(L, index);
        case LUA_TTABLE: {
            // Without a known metatable the kind is `Kind::None`, and the table is held by
            // reference even if it has fields x and y.
            const auto floats = ReadFloats(L, index, FloatsKindAt(vm, L, index));
            return floats ? Value(*floats) : ReadReference(vm, L, index);
        }
        default: {
            const Box* box = BoxAt(L, index);
            if (!box) return ReadReference(vm, L, index);
            // Undoes what `PushNested` does to a `TypeInfo`, so a type that goes to a script and
            // back is a type again.
            return box->type == &TypeOf<Runtime::Type>() ? Value(*TypeAt(vm, L, index)) : box->value;
        }
    }
}

std::vector<Value> ReadAll(Vm& vm, lua_State* L, int first) {
    std::vector<Value> values;
    // Owned, since the caller may clear the stack before it uses the values.
    for (int index = first, top = lua_gettop(L); index <= top; ++index) values.push_back(ReadAny(vm, L, index).Owned());
    return values;
}

std::string NameAt(lua_State* L, int index) {
    const Box* box = BoxAt(L, index);
    if (!box) return luaL_typename(L, index);
    if (!box->type) return "callback";
    // Naming the destroyed state tells the script why an object of the right type was refused.
    return box->IsDestroyed() ? "a destroyed " + box->type->name : box->type->name;
}

}  // namespace Scripting
