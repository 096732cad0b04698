/*
 * Stores small values in the payload itself and moves owned texts, lists, maps and callables to
 * the heap, where the payload points at them and mOwner keeps them alive. Text without an owner
 * counts as borrowed, which is how Owned knows when to copy.
 */
#include "engine/reflect/value.h"

#include "engine/core/format.h"
#include "engine/reflect/type_info.h"

namespace Engine {

// Copies of the value share the owner, so the returned pointer stays good until the last of them
// is gone.
template <class T>
const T* Value::Keep(T content) {
    const auto kept = std::make_shared<T>(std::move(content));
    mOwner = kept;
    return kept.get();
}

Value::Value(std::string text) {
    mPayload = std::string_view(*Keep(std::move(text)));
}

Value::Value(const Held<Object>& object) {
    if (!object) return;
    mPayload = Ref<Object>(object);
    mOwner = object.owner();
}

Value::Value(List list) {
    // Owning the elements here lets Owned return a list as it is, without looking inside.
    for (Value& element : list) element = element.Owned();
    mPayload = Keep(std::move(list));
}

Value::Value(Map map) {
    for (auto& entry : map) entry = {entry.first.Owned(), entry.second.Owned()};
    mPayload = Keep(std::move(map));
}

Value::Value(Callables callables) {
    if (!callables.empty()) mPayload = Keep(std::move(callables));
}

Value Value::Owned() const {
    const auto* text = If<std::string_view>();
    return text && !mOwner ? Value(std::string(*text)) : *this;
}

Kind Value::kind() const {
    // Follows the order of Payload's alternatives, so both must change together. The None in
    // seventh place is not used, since Floats carry their own kind.
    constexpr Kind kByIndex[] = {Kind::None, Kind::Bool, Kind::Integer, Kind::Integer, Kind::Number,
                                 Kind::Text, Kind::None, Kind::Object,  Kind::Record,  Kind::Type,
                                 Kind::List, Kind::Map,  Kind::Callback};
    static_assert(std::size(kByIndex) == std::variant_size_v<Payload>);
    const auto* floats = If<Floats>();
    return floats ? floats->kind : kByIndex[mPayload.index()];
}

Held<Object> Value::AsObject() const {
    const auto* object = If<Ref<Object>>();
    if (!object) return nullptr;
    // The owner was taken from a Held object, so it is either empty or a share in an asset.
    return {*object, std::const_pointer_cast<Asset>(std::static_pointer_cast<const Asset>(mOwner))};
}

const TypeInfo* Value::InstanceType() const {
    if (const auto* record = If<Record>()) return record->type;
    const auto* object = If<Ref<Object>>();
    return object && *object ? &DynamicTypeOf(**object) : nullptr;
}

void* Value::SelfFor(const TypeInfo& type) const {
    // A record's address is shifted to the wanted base part; an object stays an Object pointer and
    // is only checked.
    if (const auto* record = If<Record>()) return record->type->Upcast(record->address, type);
    const auto* object = If<Ref<Object>>();
    return object && *object && type.Accepts(**object) ? object->get() : nullptr;
}

void Value::Refuse(const Shape& expected) const {
    std::string given(InstanceType() ? InstanceType()->name : NameOf(kind()));
    if (const auto* number = If<double>()) given = Format("{0}", *number);
    if (const auto* integer = If<std::int64_t>()) given = Format("{0}", *integer);
    throw TypeError(Format("expected {0}, got {1}", expected.ToString(), given));
}

}  // namespace Engine
