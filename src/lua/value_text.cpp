#include "lua/value_text.h"

#include "engine/reflect/value_format.h"

using namespace Engine;

namespace Scripting {
namespace {

/// Script tables have no type of their own to be named by.
FormatArg ArgumentOf(const Value& value) {
    return value.InstanceType() == &TypeOf<Table>() ? FormatArg("table") : FormatArgOf(value);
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
