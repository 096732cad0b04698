/*
 * Moves routines into and out of a `Value`, and reads the callbacks that one holds.
 */
#include "engine/reflect/convert.h"

#include "engine/reflect/type_builder.h"

namespace Engine {

Value Convert<Routine>::To(Routine routine) {
    const auto shared = std::make_shared<Routine>(std::move(routine));
    return Value({shared.get(), &TypeOf<Routine>()}, shared);
}

Routine Convert<Routine>::From(const Value& value) {
    auto* routine = static_cast<Routine*>(value.SelfFor(TypeOf<Routine>()));
    if (!routine) value.Refuse(shape);
    // Empties the routine that the value shares, so a second `From` finds only what the move left.
    return std::move(*routine);
}

std::span<const std::shared_ptr<Callable>> Detail::CallablesIn(const Value& value, const Shape& expected) {
    if (const auto* callables = value.If<Value::Callables>()) return *callables;
    if (!value.IsNone()) value.Refuse(expected);
    // None counts as no callbacks.
    return {};
}

}  // namespace Engine
