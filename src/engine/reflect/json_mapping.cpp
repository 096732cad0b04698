/*
 * Converts between JSON and Values, guided by a Shape that says what is expected at each place.
 * ReadValue picks a reader by the kind of the shape; for an instance the type is settled first,
 * then the instance is made, and ReadMembers fills it by coming back to ReadValue for each member.
 * Steps into the document run inside Within, which tracks the place for error messages. Writing
 * goes by what the Value holds and uses the shape to name enumerators and to find the declared
 * type. Reader and writer both keep state while they work, so one instance must not be shared
 * between threads.
 */
#include "engine/reflect/json_mapping.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr const char* kTypeKey = "$type";

/// Records can be made to contain themselves.
constexpr int kMaxWriteDepth = 64;

/// A failure that already says where it happened.
class PlacedError final : public Exception {
public:
    using Exception::Exception;
};

// Primitives are shown by value, arrays and objects just by their type, which keeps messages
// short: "expected Vector3 of 3 numbers, got array".
[[noreturn]] void Refuse(const Json& node, std::string_view expected) {
    throw TypeError(
        Format("expected {0}, got {1}", expected, node.is_primitive() ? WriteJson(node) : node.type_name()));
}

// Apart from text, the node decides the kind of the result, not the shape: `true` comes back as a
// boolean even where a number is wanted, and the later conversion has to deal with it.
Value ReadScalar(const Json& node, const Shape& shape) {
    if (node.is_boolean()) return Value(node.get<bool>());
    if (node.is_number_float()) return Value(node.get<double>());
    // The parser stores non-negative integers as unsigned, so 5 gets here too and goes on to the
    // signed case. Only values above 9223372036854775807 stay unsigned, as they would turn
    // negative otherwise.
    if (node.is_number_unsigned() && !std::in_range<std::int64_t>(node.get<std::uint64_t>())) {
        return Value(node.get<std::uint64_t>());
    }
    if (node.is_number()) return Value(node.get<std::int64_t>());
    if (!node.is_string()) Refuse(node, shape.ToString());

    const auto& text = node.get_ref<const std::string&>();
    if (shape.kind == Kind::Enum) {
        if (const auto* enumerator = shape.type().FindEnumerator(text)) return Value(enumerator->value);
        Refuse(node, shape.ToString());
    }
    // JSON has no number for the infinities.
    const auto number = shape.kind == Kind::Number ? ParseReal<double>(text) : std::nullopt;
    // Reads back what WriteNumber makes of an infinity. Other text stays text, so "12" does not
    // become a number here.
    return number && std::isinf(*number) ? Value(*number) : Value(text);
}

Value ReadFloats(const Json& node, Kind kind) {
    // Text that is no colour falls through and is refused below, since it is not an array.
    if (kind == Kind::Color && node.is_string()) {
        if (const auto color = Color::Parse(node.get<std::string>())) return ToValue(*color);
    }
    const size_t count = AxesOf(kind).size();
    const bool isShortForm = node.size() == 3 && (kind == Kind::Color || kind == Kind::Quaternion);
    if (!node.is_array() || (node.size() != count && !isShortForm) || !std::ranges::all_of(node, &Json::is_number)) {
        Refuse(node, Format("{0} of {1} numbers", NameOf(kind), count));
    }

    // The 1 is the default alpha: [1, 0.5, 0] becomes the colour (1, 0.5, 0, 1). Kinds with other
    // lengths have all their axes overwritten.
    Value::Floats floats{kind, {0, 0, 0, 1}};
    std::ranges::transform(node, floats.axes.begin(), [](const Json& number) { return number.get<float>(); });
    // Three angles become a full quaternion at once, so writing the value again gives four
    // numbers.
    if (isShortForm && kind == Kind::Quaternion)
        return ToValue(Euler({floats.axes[0], floats.axes[1], floats.axes[2]}));
    return Value(floats);
}

/// Writes 0.1f as 0.1, not with the digits that widening it would add.
Json WriteNumber(double number) {
    if (std::isinf(number)) return FormatInvariant("{0}", number);
    const auto narrow = static_cast<float>(number);
    // 0.1f widens to about 0.100000001490116, which equals its own float, so it is printed as a
    // float and parsed back to 0.1. The double 0.1 differs from its float and is kept with full
    // precision.
    return narrow == number ? ParseReal<double>(FormatInvariant("{0}", narrow)).value_or(number) : number;
}

}  // namespace

JsonReader::JsonReader(std::string source, ObjectResolver resolve)
    : mSource(std::move(source)), mResolve(std::move(resolve)) {}

void JsonReader::Within(std::string_view step, const std::function<void()>& read) {
    const size_t outer = mPlace.size();
    // Members are joined with a dot and indices are not: "points", "[2]" and "x" give
    // "points[2].x".
    if (outer > 0 && !step.empty() && !step.starts_with('[')) mPlace += '.';
    mPlace += step;
    try {
        read();
    } catch (const PlacedError&) {
        // The innermost Within has already added source and place; adding them again at each level
        // would repeat them.
        throw;
    } catch (const std::exception& failure) {
        throw PlacedError(Format("{0}: {1}: {2}", mSource, mPlace.empty() ? "top" : mPlace, failure.what()));
    }
    mPlace.resize(outer);
}

Value JsonReader::Read(const Json& node, const Shape& shape) {
    Value value;
    Within({}, [&] { value = ReadValue(node, shape); });
    return value;
}

Value JsonReader::ReadValue(const Json& node, const Shape& shape) {
    // Null is accepted for every shape and gives an empty Value; whether that is allowed is left
    // to whoever converts or sets it.
    if (node.is_null()) return {};
    if (!AxesOf(shape.kind).empty()) return ReadFloats(node, shape.kind);
    switch (shape.kind) {
        case Kind::List: return ReadList(node, shape);
        case Kind::Map: return ReadMap(node, shape);
        case Kind::Object:
        case Kind::Record: return ReadInstance(node, shape);
        default: return ReadScalar(node, shape);
    }
}

Value JsonReader::ReadList(const Json& node, const Shape& shape) {
    if (!node.is_array()) Refuse(node, shape.ToString());
    Value::List list;
    for (const Json& element : node) {
        // The size before the push is the index of the element being read.
        Within(Format("[{0}]", list.size()), [&] { list.push_back(ReadValue(element, *shape.element)); });
    }
    return Value(std::move(list));
}

Value JsonReader::ReadMap(const Json& node, const Shape& shape) {
    if (!node.is_object()) Refuse(node, shape.ToString());
    Value::Map map;
    for (const auto& entry : node.items()) {
        // JSON keys are always text, so "7" becomes the integer 7 unless the map wants text keys.
        // Keys that are no integer go through ReadValue, which turns an enumerator's name into its
        // value.
        const auto number = shape.key->kind == Kind::Text ? std::nullopt : ParseInteger<std::int64_t>(entry.key());
        Within(entry.key(), [&] {
            map.emplace_back(number ? Value(*number) : ReadValue(entry.key(), *shape.key),
                             ReadValue(entry.value(), *shape.element));
        });
    }
    return Value(std::move(map));
}

Value JsonReader::ReadInstance(const Json& node, const Shape& shape) {
    if (shape.kind == Kind::Object && node.is_string()) {
        const auto& address = node.get_ref<const std::string&>();
        // Without a resolver no address can be found, so any text in place of an object fails.
        const Held<Object> object = mResolve ? mResolve(address, shape.type()) : nullptr;
        if (!object) throw Exception(Format("\"{0}\" cannot be found", address));
        return Value(object);
    }
    Value instance = ReadType(node, shape.type()).NewInstance();
    ReadMembers(node, instance);
    return instance;
}

const TypeInfo& JsonReader::ReadType(const Json& node, const TypeInfo& base) {
    const TypeInfo* type = &base;
    Within({}, [&] {
        if (!node.is_object()) Refuse(node, base.name);
        const auto name = node.find(kTypeKey);
        if (name == node.end()) return;
        type = name->is_string() ? FindType(name->get<std::string>()) : nullptr;
        // One message covers a "$type" that is not text, one that names no known type, and one
        // whose type is not derived from `base`.
        if (!type || !type->Is(base)) Refuse(*name, Format("the name of a kind of {0}", base.name));
    });
    return *type;
}

void JsonReader::ReadMembers(const Json& node, const Value& instance) {
    Within({}, [&] {
        const TypeInfo* type = instance.InstanceType();
        if (!type || !node.is_object()) Refuse(node, "an object");
        const auto stored = type->StoredProperties();
        for (const auto& entry : node.items()) {
            // All names are checked before the first member is set, so a misspelt one leaves the
            // instance untouched.
            if (ignoreUnknownMembers || entry.key() == kTypeKey) continue;
            if (std::ranges::count(stored, entry.key(), &PropertyInfo::name) == 0) {
                throw Exception(Format("{0} stores no \"{1}\"", type->name, entry.key()));
            }
        }
        for (const PropertyInfo* property : stored) {
            // A member that the document leaves out keeps the value it already has.
            if (const auto member = node.find(std::string(property->name)); member != node.end()) {
                Within(property->name, [&] { property->Set(instance, ReadValue(*member, *property->shape)); });
            }
        }
    });
}

Json JsonWriter::Write(const Value& value, const Shape& shape) {
    if (const auto* flag = value.If<bool>()) return *flag;
    if (const auto* integer = value.If<std::int64_t>()) {
        // An integer without an enumerator, such as a combination of flags with no name of its
        // own, is written as a number, which ReadScalar accepts.
        const auto* enumerator = shape.kind == Kind::Enum ? shape.type().FindEnumerator(*integer) : nullptr;
        return enumerator ? Json(enumerator->name) : Json(*integer);
    }
    if (const auto* integer = value.If<std::uint64_t>()) return *integer;
    if (const auto* number = value.If<double>()) return WriteNumber(*number);
    if (const auto* text = value.If<std::string_view>()) return *text;

    Json node;
    if (const auto* floats = value.If<Value::Floats>()) {
        for (size_t axis = 0; axis < AxesOf(floats->kind).size(); ++axis)
            node.push_back(WriteNumber(floats->axes[axis]));
    } else if (const auto* list = value.If<Value::List>()) {
        // Set before the loop so that an empty list is written as [] and not as null; the same
        // goes for maps below.
        node = Json::array();
        for (const Value& element : *list) node.push_back(Write(element, shape.element ? *shape.element : shape));
    } else if (const auto* map = value.If<Value::Map>()) {
        node = Json::object();
        for (const auto& [key, element] : *map) {
            const Json name = Write(key, shape.key ? *shape.key : shape);
            // Keys must be text, so the integer 7 becomes "7", while a key that is already text is
            // used without added quotes.
            node[name.is_string() ? name.get<std::string>() : WriteJson(name)] =
                Write(element, shape.element ? *shape.element : shape);
        }
    } else if (const Held<Object> object = value.AsObject()) {
        const auto asset = AsAsset<Asset>(object);
        // When addressOf is set it has the last word, even over an asset's own address.
        const std::string address = addressOf ? addressOf(*object) : asset ? asset->address : "";
        if (!address.empty()) return address;
        if (object.As<Asset>() && shape.type) return WriteMembers(value, shape.type());
    } else if (value.kind() == Kind::Record && shape.type) {
        return WriteMembers(value, shape.type());
    }
    return node;
}

Json JsonWriter::WriteMembers(const Value& instance, const TypeInfo& declared) {
    const TypeInfo& type = *instance.InstanceType();
    // Counts nested instances, not lists: 64 levels pass and the 65th throws, which ends a cycle
    // before the stack runs out.
    if (++mDepth > kMaxWriteDepth) throw Exception(Format("A {0} contains itself", type.name));
    Json node = Json::object();
    // ReadType falls back to the declared type, so the name is needed only when the two differ.
    if (&type != &declared) node[kTypeKey] = type.name;
    for (const PropertyInfo* property : type.StoredProperties()) {
        node[std::string(property->name)] = Write(property->Get(instance), *property->shape);
    }
    --mDepth;
    return node;
}

}  // namespace Engine
