/*
 * Checks each member against the rules of its type before appending it, so a wrong description
 * throws and adds nothing.
 */
#include "engine/reflect/type_builder.h"

#include "engine/core/format.h"

namespace Engine::Detail {

void AddProperty(TypeInfo& type, MemberInfo member, const Shape* shape, Invoker get, Invoker set) {
    // Stored members are written back on loading and cloning, which takes a setter and an
    // instance.
    if ((member.flags & Stored) && (!set || member.isStatic || shape->kind == Kind::Callback)) {
        throw Exception(Format("{0}.{1} cannot be stored", type.name, member.name));
    }
    type.properties.push_back({member, shape, get, set});
}

void AddMethod(TypeInfo& type, MemberInfo member, const BoundFunction& function, std::vector<Value> defaults) {
    // Defaults belong to the last inputs, so none may be left over.
    if (defaults.size() > function.inputs.size()) {
        throw Exception(Format("{0}.{1} has more defaults than parameters", type.name, member.name));
    }
    type.methods.push_back({member, function.inputs, function.results, std::move(defaults), function.invoker});
}

}  // namespace Engine::Detail
