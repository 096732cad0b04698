#include "lua/value_text.h"

#include "engine/core/format.h"
#include "lua/wide_integer.h"

using namespace Engine;

namespace Scripting {
namespace {

std::string TextOfFloats(const Value::Floats& floats) {
    std::string text;
    for (const float axis : std::span(floats.axes).first(AxesOf(floats.kind).size())) {
        text += Format("{0}{1}", text.empty() ? "(" : ", ", axis);
    }
    return text + ")";
}

std::string TextOfInstance(const Value& instance, const TypeInfo& type) {
    const MethodInfo* own = type.FindMethod("ToString", 0);
    if (own && !own->isStatic) return TextOf(own->Invoke(instance));
    if (const Held<Object> object = instance.AsObject()) return Format("{0} ({1})", object->name(), type.name);
    return &type == &TypeOf<Table>() ? "table" : type.name;
}

FormatArg ArgumentOf(const Value& value) {
    if (const auto* number = value.If<double>()) {
        const auto whole = ToInt<std::int64_t>(*number);
        return IsExactAsNumber(whole) && static_cast<double>(whole) == *number ? FormatArg(whole) : FormatArg(*number);
    }
    if (const auto* integer = value.If<std::int64_t>()) return *integer;
    if (const auto* integer = value.If<std::uint64_t>()) return *integer;
    if (const auto* flag = value.If<bool>()) return *flag;
    if (const auto* text = value.If<std::string_view>()) return *text;
    if (const auto* floats = value.If<Value::Floats>()) return TextOfFloats(*floats);
    if (const auto* type = value.If<TypeInfo>()) return type->name;
    if (const TypeInfo* type = value.InstanceType()) return TextOfInstance(value, *type);
    return value.IsNone() || value.kind() == Kind::Object ? "" : NameOf(value.kind());
}

}  // namespace

std::string TextOf(const Value& value) {
    return FormatValues("{0}", {&value, 1});
}

std::string FormatValues(std::string_view pattern, std::span<const Value> values) {
    std::vector<FormatArg> args;
    for (const Value& value : values) args.push_back(ArgumentOf(value));
    return FormatList(pattern, args);
}

}  // namespace Scripting
