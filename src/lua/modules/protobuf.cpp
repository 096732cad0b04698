// Tables to protocol-buffer messages and back, by the descriptor sets that scripts register.

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "lua/marshal.h"
#include "lua/modules/modules.h"

using namespace Engine;
using google::protobuf::Descriptor, google::protobuf::DescriptorPool, google::protobuf::Message,
    google::protobuf::Reflection;
using Field = google::protobuf::FieldDescriptor;

namespace Scripting::Modules {
namespace {

/// A table can contain itself.
constexpr int kMaxDepth = 64;

// Messages built by the factory refer to both members. The pool is declared first so that it would
// be destroyed last, as the factory's types rest on its descriptors.
struct Schemas {
    DescriptorPool pool;
    google::protobuf::DynamicMessageFactory factory;
};

// One bad file can be reported through several calls; the first message is kept and the rest are
// dropped.
struct FirstError final : DescriptorPool::ErrorCollector {
    void AddError(const std::string&, const std::string& element, const Message*, ErrorLocation,
                  const std::string& message) override {
        if (text.empty()) text = Format("{0}: {1}", element, message);
    }

    std::string text;
};

/// Calls `use` with the four functions of `Reflection` that get, index, set and add the field's type.
template <class Use>
void WithAccessors(const Field& field, const Use& use) {
    using R = Reflection;
    // The callback is compiled for every case, so it has to work with each of these types. Message
    // fields must be branched off before the call, because they would land in the default, which
    // is meant for strings and bytes.
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return use(&R::GetInt32, &R::GetRepeatedInt32, &R::SetInt32, &R::AddInt32);
        case Field::CPPTYPE_INT64: return use(&R::GetInt64, &R::GetRepeatedInt64, &R::SetInt64, &R::AddInt64);
        case Field::CPPTYPE_UINT32: return use(&R::GetUInt32, &R::GetRepeatedUInt32, &R::SetUInt32, &R::AddUInt32);
        case Field::CPPTYPE_UINT64: return use(&R::GetUInt64, &R::GetRepeatedUInt64, &R::SetUInt64, &R::AddUInt64);
        case Field::CPPTYPE_FLOAT: return use(&R::GetFloat, &R::GetRepeatedFloat, &R::SetFloat, &R::AddFloat);
        case Field::CPPTYPE_DOUBLE: return use(&R::GetDouble, &R::GetRepeatedDouble, &R::SetDouble, &R::AddDouble);
        case Field::CPPTYPE_BOOL: return use(&R::GetBool, &R::GetRepeatedBool, &R::SetBool, &R::AddBool);
        case Field::CPPTYPE_ENUM:
            // Enums go by number, not by descriptor, so they share the int signature, and Decoder
            // hands scripts plain numbers.
            return use(&R::GetEnumValue, &R::GetRepeatedEnumValue, &R::SetEnumValue, &R::AddEnumValue);
        default: return use(&R::GetString, &R::GetRepeatedString, &R::SetString, &R::AddString);
    }
}

// Declared only for decltype, to deduce the scalar type from a getter; it is never called and
// needs no body.
template <class Scalar>
Scalar ScalarOf(Scalar (Reflection::*)(const Message&, const Field*) const);

/// Fills messages from the tables on the stack. Each function takes its value off the top.
struct Encoder {
    Vm& vm;
    lua_State* L;

    void Fill(Message& message, int depth) const {
        // The outermost table has depth 0, so 65 levels pass and the next one throws. Without this
        // a table that contains itself would recurse until the stack ran out.
        if (depth > kMaxDepth) throw Exception("the tables are nested too deeply");
        const Descriptor& type = *message.GetDescriptor();
        RequireTable(type.full_name());
        // The loop follows the descriptor and not the table, so keys that name no field are
        // ignored without an error.
        for (int number = 0; number < type.field_count(); ++number) {
            const Field& field = *type.field(number);
            PushText(L, field.name());
            // A raw lookup runs no metamethod, so no script code can change the tables while they
            // are being read.
            lua_rawget(L, -2);
            if (lua_isnil(L, -1)) {
                // An absent field stays unset in the message. If it was required, RequireComplete
                // reports it later.
                lua_pop(L, 1);
            } else {
                // Both calls consume the field's value, which leaves this table on top again for
                // the next lookup.
                field.is_repeated() ? StoreAll(message, field, depth) : Store(message, field, depth);
            }
        }
        lua_pop(L, 1);
    }

    void RequireTable(const std::string& name) const {
        if (!lua_istable(L, -1)) throw TypeError(Format("{0}: expected a table, got {1}", name, luaL_typename(L, -1)));
    }

    void StoreAll(Message& message, const Field& field, int depth) const {
        RequireTable(field.full_name());
        // Reflection shows a map as a repeated field of entry messages with a key and a value, so
        // each pair of the table becomes one added entry.
        if (field.is_map()) {
            for (lua_pushnil(L); lua_next(L, -2);) {
                Message& entry = *message.GetReflection()->AddMessage(&message, &field);
                // The value lies on top and has to be stored first; Store pops it and uncovers the
                // key.
                Store(entry, *field.message_type()->map_value(), depth);
                // Store consumes this copy. The original key must stay, unconverted, because
                // lua_next continues from it.
                lua_pushvalue(L, -1);
                Store(entry, *field.message_type()->map_key(), depth);
            }
            return lua_pop(L, 1);
        }
        // The list ends at the first nil, so {1, nil, 3} stores only the 1. Store pops each
        // element, which brings the table back to the top for the next read.
        for (int position = 1; lua_rawgeti(L, -1, position), !lua_isnil(L, -1); ++position)
            Store(message, field, depth);
        // Two values go: the nil that ended the loop and the table itself.
        lua_pop(L, 2);
    }

    void Store(Message& message, const Field& field, int depth) const {
        const Reflection& reflection = *message.GetReflection();
        // Set for message fields only. A repeated one gets a new element for each call, a single
        // one is created in place, and Fill then consumes the table.
        if (field.message_type()) {
            return Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field),
                        depth + 1);
        }
        // The getter is not called here; its return type tells Take which scalar to read. A map's
        // key and value are single fields of their entry and so go through set.
        WithAccessors(field, [&](auto get, auto, auto set, auto add) {
            (reflection.*(field.is_repeated() ? add : set))(&message, &field, Take<decltype(ScalarOf(get))>(field));
        });
    }

    template <class Scalar>
    Scalar Take(const Field& field) const {
        try {
            // The exact type is tested because lua_isstring also accepts numbers, which should
            // pass as enum numbers and not be looked up as names.
            const bool isName = field.enum_type() && lua_type(L, -1) == LUA_TSTRING;
            // The text read is borrowed from the stack, so the scalar has to be complete before
            // the pop below.
            Scalar scalar = FromValue<Scalar>(isName ? NumberOf(field, std::string(TextAt(L, -1)))
                                                     : Read(vm, L, lua_gettop(L), *kShapeOf<Scalar>));
            lua_pop(L, 1);
            return scalar;
        } catch (const TypeError& failure) {
            // Neither Read nor NumberOf's message says which field was meant, so its full name
            // goes in front, as in "Shop.Item.kind: no value Red".
            throw TypeError(Format("{0}: {1}", field.full_name(), failure.what()));
        }
    }

    static Value NumberOf(const Field& field, const std::string& name) {
        const auto* enumerator = field.enum_type()->FindValueByName(name);
        if (!enumerator) throw TypeError(Format("no value {0}", name));
        return ToValue(enumerator->number());
    }
};

/// Pushes messages as tables. A scalar that is absent has its default, a message or a member of a oneof is nil.
struct Decoder {
    Vm& vm;
    lua_State* L;

    void PushMessage(const Message& message, int depth) const {
        if (depth > kMaxDepth) throw Exception("the messages are nested too deeply");
        const Descriptor& type = *message.GetDescriptor();
        lua_createtable(L, 0, type.field_count());
        for (int number = 0; number < type.field_count(); ++number) {
            const Field& field = *type.field(number);
            // Repeated fields are left out of this test, so an empty one becomes an empty table
            // and scripts can loop over it unchecked. A proto3 optional scalar counts as a member
            // of a oneof and is therefore nil when absent.
            const bool mayBeNil = !field.is_repeated() && (field.message_type() || field.containing_oneof());
            if (mayBeNil && !message.GetReflection()->HasField(message, &field)) continue;
            PushText(L, field.name());
            field.is_repeated() ? PushRepeated(message, field, depth) : PushOne(message, field, 0, depth);
            lua_rawset(L, -3);
        }
    }

    void PushRepeated(const Message& message, const Field& field, int depth) const {
        lua_newtable(L);
        for (int index = 0; index < message.GetReflection()->FieldSize(message, &field); ++index) {
            if (field.is_map()) {
                const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, index);
                // Key then value is the order that lua_rawset expects. Both are single fields of
                // the entry, so the index 0 is not used.
                PushOne(entry, *field.message_type()->map_key(), 0, depth);
                PushOne(entry, *field.message_type()->map_value(), 0, depth);
            } else {
                // Lua lists start at 1, reflection at 0.
                lua_pushinteger(L, index + 1);
                PushOne(message, field, index, depth);
            }
            lua_rawset(L, -3);
        }
    }

    void PushOne(const Message& message, const Field& field, int index, int depth) const {
        const Reflection& reflection = *message.GetReflection();
        if (field.message_type()) {
            return PushMessage(field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, index)
                                                   : reflection.GetMessage(message, &field),
                               depth + 1);
        }
        WithAccessors(field, [&](auto get, auto getAt, auto, auto) {
            const auto scalar =
                field.is_repeated() ? (reflection.*getAt)(message, &field, index) : (reflection.*get)(message, &field);
            // The value may point into the local scalar, so the push has to happen while that is
            // still alive.
            Push(vm, L, ToBorrowedValue(scalar));
        });
    }
};

// Returns a copy of its own, so the text does not depend on the argument staying on the stack.
std::string TextArgument(const Member& member, lua_State* L, int index) {
    return FromValue<std::string>(Read(*member.vm, L, index, *kShapeOf<std::string>));
}

std::unique_ptr<Message> NewMessage(const std::string& name) {
    auto& [pool, factory] = Immortal<Schemas>();
    const Descriptor* type = pool.FindMessageTypeByName(name);
    if (!type) throw Exception(Format("no message {0} is registered", name));
    // The prototype belongs to the factory; New makes a separate message, which the caller owns.
    return std::unique_ptr<Message>(factory.GetPrototype(type)->New());
}

void RequireComplete(const Message& message) {
    // The error lists the paths of the required fields that are unset. Parsing and filling both
    // let such gaps through, so this check has to follow them.
    if (!message.IsInitialized()) throw Exception("missing " + message.InitializationErrorString());
}

int Register(const Member& member, lua_State* L) {
    google::protobuf::FileDescriptorSet files;
    if (!files.ParsePartialFromString(TextArgument(member, L, 1))) throw Exception("this is no descriptor set");
    for (const auto& file : files.file()) {
        // Files are built in the order of the set, and each import must already be in the pool, so
        // dependencies come first. If one fails, those before it stay registered.
        if (FirstError error; !Immortal<Schemas>().pool.BuildFileCollectingErrors(file, &error)) {
            throw Exception(error.text);
        }
    }
    return 0;
}

int Encode(const Member& member, lua_State* L) {
    const auto message = NewMessage(TextArgument(member, L, 1));
    // Puts the second argument on top, where Encoder expects it. Extra arguments are dropped, and
    // a missing one becomes nil, which Fill reports as "expected a table, got nil".
    lua_settop(L, 2);
    Encoder{*member.vm, L}.Fill(*message, 0);
    RequireComplete(*message);
    PushText(L, message->SerializeAsString());
    return 1;
}

int Decode(const Member& member, lua_State* L) {
    const auto message = NewMessage(TextArgument(member, L, 1));
    // Partial parsing accepts missing required fields, so that broken bytes and an incomplete
    // message give different errors.
    if (!message->ParsePartialFromString(TextArgument(member, L, 2))) throw Exception("the message is malformed");
    RequireComplete(*message);
    Decoder{*member.vm, L}.PushMessage(*message, 0);
    return 1;
}

}  // namespace

void PushProtobuf(Vm& vm, lua_State* L) {
    // The table stays on top as the result that Open returns.
    lua_newtable(L);
    vm.SetFunction<Register>(L, "register", "protobuf_c.register");
    vm.SetFunction<Encode>(L, "encode", "protobuf_c.encode");
    vm.SetFunction<Decode>(L, "decode", "protobuf_c.decode");
}

}  // namespace Scripting::Modules
