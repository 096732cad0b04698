/*
 * Turns a Value into an argument for Format by trying its payload types in turn; instances may
 * speak through their own ToString method.
 */
#include "engine/reflect/value_format.h"

#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/maths.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/type_info.h"

namespace Engine {
namespace {

/// Whole numbers beyond this are not exact as doubles, so they stay doubles.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;

std::string TextOfFloats(const Value::Floats& floats) {
    std::string text;
    // The array has room for six floats, but only those that the kind names are printed: a Vector2
    // of 1 and 2.5 gives "(1, 2.5)".
    for (const float axis : std::span(floats.axes).first(AxesOf(floats.kind).size())) {
        text += Format("{0}{1}", text.empty() ? "(" : ", ", axis);
    }
    return text + ")";
}

FormatArg InstanceArg(const Value& instance, const TypeInfo& type) {
    // Passed on as a DateTime rather than as text, ahead of the look-up for ToString.
    if (&type == &TypeOf<DateTime>()) return *static_cast<const DateTime*>(instance.SelfFor(type));
    const MethodInfo* own = type.FindMethod("ToString", 0);
    if (own && !own->isStatic) return FormatOne(FormatArgOf(own->Invoke(instance)), "");
    if (const Held<Object> object = instance.AsObject()) return Format("{0} ({1})", object->name(), type.name);
    return type.name;
}

}  // namespace

FormatArg FormatArgOf(const Value& value) {
    if (const auto* number = value.If<double>()) {
        const auto whole = ToInt<std::int64_t>(*number);
        // Scripts' whole doubles print as integers: 3.0 becomes 3, while 2.5 differs from its
        // whole part and stays a double.
        const bool exact = whole <= kExactLimit && whole >= -kExactLimit && static_cast<double>(whole) == *number;
        return exact ? FormatArg(whole) : FormatArg(*number);
    }
    if (const auto* integer = value.If<std::int64_t>()) return *integer;
    if (const auto* integer = value.If<std::uint64_t>()) return *integer;
    if (const auto* flag = value.If<bool>()) return *flag;
    if (const auto* text = value.If<std::string_view>()) return *text;
    if (const auto* floats = value.If<Value::Floats>()) return TextOfFloats(*floats);
    if (const auto* type = value.If<TypeInfo>()) return type->name;
    if (const TypeInfo* type = value.InstanceType()) return InstanceArg(value, *type);
    // None and destroyed objects, which have no instance type, give empty text; lists, maps and
    // callbacks give the name of their kind.
    return value.IsNone() || value.kind() == Kind::Object ? "" : std::string(NameOf(value.kind()));
}

}  // namespace Engine
