#include "app/reference.h"

#include "app/registries.h"
#include "engine/core/format.h"

using namespace Engine;

namespace Zentho::App {
namespace {

std::string Signature(const MethodInfo& method) {
    std::string text = Format("`{0}(", method.name);
    for (size_t index = 0; index < method.inputs.size(); ++index) {
        const bool isDefaulted = index + method.defaults.size() >= method.inputs.size();
        text += Format("{0}{1}{2}", index ? ", " : "", method.inputs[index]->ToString(), isDefaulted ? " = …" : "");
    }
    text += ")`";
    for (size_t index = 0; index < method.results.size(); ++index) {
        text += Format("{0}{1}", index ? ", " : ": ", method.results[index]->ToString());
    }
    return text;
}

void WriteMembers(std::string& out, const TypeInfo& type) {
    for (const TypeInfo::Enumerator& each : type.enumerators) out += Format("- `{0}` = {1}\n", each.name, each.value);
    for (const PropertyInfo& each : type.properties) {
        if (each.flags & Hidden) continue;
        out += Format("- {0}`{1}`: {2}{3}\n", each.isStatic ? "static " : "", each.name, each.shape->ToString(),
                      each.set ? "" : ", read-only");
    }
    for (const MethodInfo& each : type.methods) {
        if (!(each.flags & Hidden)) out += Format("- {0}{1}\n", each.isStatic ? "static " : "", Signature(each));
    }
}

void WriteEntry(std::string& out, const Scripting::Binding& entry) {
    const std::string_view kind = KindOf(entry);
    out += Format("\n### `{0}`: {1}", entry.ScriptName(), kind);
    if (entry.signature) {
        out += Format("\n\n`{0}(f [, self])` makes a {1}.\n", entry.ScriptName(), entry.signature->ToString());
        return;
    }
    const TypeInfo& type = entry.type();
    if (type.base) out += Format(", based on `{0}`", type.base->name);
    if (type.name != entry.ScriptName()) out += Format(", of type `{0}`", type.name);
    out += "\n\n";
    WriteMembers(out, type);
}

}  // namespace

std::string ScriptReference() {
    std::string out =
        "# Script reference\n\n"
        "Every module, type and member that scripts can name, in the order the client registers them. Made from the "
        "registries themselves by `zentho --print-reference`; do not edit it by hand.\n\n"
        "Each class also has `GetClassType()` and `__tostring`, each enumeration `IntToEnum(number)`; members of a "
        "base are found through its class.\n";
    for (const ScriptModule& module : ScriptModules()) {
        out += Format("\n## {0}\n", module.path.empty() ? "The globals" : Format("`{0}`", module.path));
        for (const Scripting::Binding* entry : module.entries) WriteEntry(out, *entry);
    }
    out += "\n## Required by name\n\nThese have a class table once a script requires their name.\n";
    for (const Scripting::Binding& entry : ScriptTypes()) {
        if (entry.isPreloaded) WriteEntry(out, entry);
    }
    return out;
}

}  // namespace Zentho::App
