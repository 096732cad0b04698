/*
 * Specialisations of `Convert` carry C++ types into a `Value` and back, each with a `shape` that
 * tells what it accepts. `ToValue` and `FromValue` strip the type and pick the specialisation;
 * containers, optionals and pointers call them again for what they hold, so nested types convert
 * layer by layer. What does not fit ends in `Refuse`, after which no result is returned. Engine
 * objects travel as handles, while records travel as a pointer with its `TypeInfo` and an owner,
 * so results may refer into the value's instance instead of copying it.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/bytes.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_info.h"

namespace Engine {

// Shapes store the address of this function rather than its result, which lets them be constants
// before any `TypeInfo` is built.
template <class T>
const TypeInfo& TypeOf();

/// How a C++ type crosses into a `Value` and back: its `shape`, `To` and `From`. `From` throws `TypeError` for what
/// does not fit. Specialise it to teach the descriptions a new type.
///
/// This, the general case, is a described class. An engine object crosses as a handle. A record is copied on its way
/// out, so one that scripts are to change in place is held by `std::shared_ptr`.
template <class T>
struct Convert {
    // A type that no specialisation takes lands here, so anything but a class stops the build with
    // this message.
    static_assert(std::is_class_v<T>, "This type cannot be described");
    static constexpr Shape shape{.kind = std::derived_from<T, Object> ? Kind::Object : Kind::Record, .type = TypeOf<T>};

    static Value To(const T& instance) {
        if constexpr (std::derived_from<T, Object>) {
            return Value(Held<Object>(const_cast<T*>(&instance)));
        } else {
            // Going through the shared form gives the copy an owner, which the value then holds.
            return Convert<std::shared_ptr<T>>::To(std::make_shared<T>(instance));
        }
    }

    // The reference is to the instance behind the value, not to a copy, so changes made through it
    // are seen there and it must not outlive that instance.
    static T& From(const Value& value) {
        void* self = value.SelfFor(TypeOf<T>());
        if (!self) value.Refuse(shape);
        return *FromSelf(self);
    }

    // A `void*` has to be cast back to the type it was made from. For engine objects that is
    // `Object`, so the pointer passes through it on the way down to `T`; records go straight to
    // `T`.
    static T* FromSelf(void* self) {
        return static_cast<T*>(static_cast<std::conditional_t<std::derived_from<T, Object>, Object, T>*>(self));
    }
};

// An address lets the shape of a list, map or callback refer to other shapes at compile time.
template <class T>
inline constexpr const Shape* kShapeOf = &Convert<std::remove_cvref_t<T>>::shape;

template <class T>
Value ToValue(T&& given) {
    // `decay_t` turns the array type of a literal such as "abc" into `const char*`, which has a
    // specialisation.
    return Convert<std::decay_t<T>>::To(std::forward<T>(given));
}

/// As `ToValue`, but text that outlives the expression is borrowed, not copied.
template <class T>
Value ToBorrowedValue(T&& given) {
    // `T` is deduced as `std::string&` for a named string and as `std::string` for a temporary.
    // Only the first is borrowed, and it must stay alive and unchanged while the value is in use.
    if constexpr (std::is_lvalue_reference_v<T> && std::same_as<std::remove_cvref_t<T>, std::string>) {
        return Value::Borrowed(given);
    } else {
        return ToValue(std::forward<T>(given));
    }
}

// `decltype(auto)` keeps the reference that `From` returns for a described class; plain `auto`
// would copy the instance.
template <class T>
decltype(auto) FromValue(const Value& value) {
    return Convert<std::remove_cvref_t<T>>::From(value);
}

namespace Detail {

constexpr Shape Nullable(Shape shape) {
    shape.nullable = true;
    return shape;
}

// Both `std::map` and `std::unordered_map` have a `mapped_type`; sets and vectors do not.
template <class T>
concept MapLike = requires { typename T::mapped_type; };

/// A maths type, which is nothing but its floats in the order of `AxesOf`.
template <class T, Kind K>
struct ConvertFloats {
    static constexpr Shape shape{.kind = K};

    static Value To(const T& given) {
        Value::Floats floats{K};
        // Copies the bytes as they lie, so `T` must have no padding and must fit into `axes`.
        std::memcpy(floats.axes.data(), static_cast<const void*>(&given), sizeof(T));
        return Value(floats);
    }
    static T From(const Value& value) {
        const auto* floats = value.If<Value::Floats>();
        // The maths types share one form in a value, so the kind has to match as well: a
        // quaternion is refused where a `Vector4` is wanted, though both are four floats.
        if (!floats || floats->kind != K) value.Refuse(shape);
        T result;
        std::memcpy(static_cast<void*>(&result), floats->axes.data(), sizeof(T));
        return result;
    }
};

/// Text and bytes in their owning and viewing forms. None counts as empty.
template <class T, Kind K>
struct ConvertText {
    static constexpr Shape shape{.kind = K, .nullable = true};

    static Value To(const T& given) { return Value(std::string(given.begin(), given.end())); }
    // Text and bytes are both held as characters, so either can be read as the other. When `T` is
    // a view, the result points into the value's text and must not outlive it.
    static T From(const Value& value) {
        const auto* text = value.If<std::string_view>();
        if (!text && !value.IsNone()) value.Refuse(shape);
        return text ? T(reinterpret_cast<const typename T::value_type*>(text->data()),
                        reinterpret_cast<const typename T::value_type*>(text->data()) + text->size())
                    : T();
    }
};

}  // namespace Detail

template <>
struct Convert<void> {
    // Has neither `To` nor `From`; it gives functions without a result a shape to name.
    static constexpr Shape shape;
};

template <>
struct Convert<Value> {
    static constexpr Shape shape{.kind = Kind::Any, .nullable = true};
    static Value To(const Value& value) { return value; }
    // The value given may hold borrowed text, so code that keeps the result gets the `Owned` form.
    static Value From(const Value& value) { return value.Owned(); }
};

template <>
struct Convert<bool> {
    static constexpr Shape shape{.kind = Kind::Bool};
    static Value To(bool flag) { return Value(flag); }
    // Numbers are not read as truth: 1 is refused.
    static bool From(const Value& value) {
        if (const bool* flag = value.If<bool>()) return *flag;
        value.Refuse(shape);
    }
};

/// A fraction is cut off; NaN and what the type cannot hold are refused.
template <std::integral T>
struct Convert<T> {
    using Wide = std::conditional_t<std::is_signed_v<T> || sizeof(T) < 8, std::int64_t, std::uint64_t>;
    static constexpr Shape shape{.kind = Kind::Integer};

    // Only unsigned types of eight bytes go out as `uint64_t`; a `uint32_t` fits the signed form
    // and uses it.
    static Value To(T integer) { return Value(static_cast<Wide>(integer)); }
    static T From(const Value& value) {
        constexpr Wide kMin = std::numeric_limits<T>::min(), kMax = std::numeric_limits<T>::max();
        if (const auto* number = value.If<double>()) {
            // For `uint8_t`, 255.9 passes and becomes 255, while 256 and -0.5 are refused. For
            // `int64_t` the maximum rounds up to 2^63 as a double and adding 1 changes nothing, so
            // the strict comparison is what keeps 2^63 out. NaN fails both tests.
            if (*number >= static_cast<double>(kMin) && *number < static_cast<double>(kMax) + 1)
                return static_cast<T>(*number);
        } else if (const auto* small = value.If<std::int64_t>()) {
            // The `std::cmp_` functions compare by value; with plain operators, -1 against a
            // `uint64_t` bound would count as a huge number.
            if (std::cmp_greater_equal(*small, kMin) && std::cmp_less_equal(*small, kMax))
                return static_cast<T>(*small);
        } else if (const auto* large = value.If<std::uint64_t>()) {
            // No lower bound is needed, since `kMin` is zero or less and this number cannot be
            // negative.
            if (std::cmp_less_equal(*large, kMax)) return static_cast<T>(*large);
        }
        value.Refuse(shape);
    }
};

template <std::floating_point T>
struct Convert<T> {
    static constexpr Shape shape{.kind = Kind::Number};
    static Value To(T number) { return Value(static_cast<double>(number)); }
    // Integers are accepted but may be rounded: 2^53 + 1 becomes 2^53 as a double.
    static T From(const Value& value) {
        if (const auto* number = value.If<double>()) return static_cast<T>(*number);
        if (const auto* small = value.If<std::int64_t>()) return static_cast<T>(*small);
        if (const auto* large = value.If<std::uint64_t>()) return static_cast<T>(*large);
        value.Refuse(shape);
    }
};

/// A number that the description does not name is refused, unless the enumeration is open or has no description.
template <class T>
    requires std::is_enum_v<T>
struct Convert<T> {
    static constexpr Shape shape{.kind = Kind::Enum, .type = TypeOf<T>};
    static Value To(T enumerator) { return Value(static_cast<std::int64_t>(enumerator)); }
    static T From(const Value& value) {
        // The conversion of the underlying type runs first, with its own range check and cutting
        // of fractions. In a closed enumeration of 0 and 1, 1.7 is read as 1 and 2 is refused.
        const auto number = FromValue<std::underlying_type_t<T>>(value);
        const TypeInfo& type = TypeOf<T>();
        if (!type.isOpen && !type.enumerators.empty() && !type.FindEnumerator(number)) value.Refuse(shape);
        return static_cast<T>(number);
    }
};

// clang-format off
template <> struct Convert<std::string> : Detail::ConvertText<std::string, Kind::Text> {};
template <> struct Convert<std::string_view> : Detail::ConvertText<std::string_view, Kind::Text> {};
template <> struct Convert<Bytes> : Detail::ConvertText<Bytes, Kind::Bytes> {};
template <> struct Convert<ByteView> : Detail::ConvertText<ByteView, Kind::Bytes> {};
template <> struct Convert<Vector2> : Detail::ConvertFloats<Vector2, Kind::Vector2> {};
template <> struct Convert<Vector3> : Detail::ConvertFloats<Vector3, Kind::Vector3> {};
template <> struct Convert<Vector4> : Detail::ConvertFloats<Vector4, Kind::Vector4> {};
template <> struct Convert<Color> : Detail::ConvertFloats<Color, Kind::Color> {};
template <> struct Convert<Rect> : Detail::ConvertFloats<Rect, Kind::Rect> {};
template <> struct Convert<Bounds> : Detail::ConvertFloats<Bounds, Kind::Bounds> {};
// clang-format on

/// Spelled out, since the order in which glm stores the four differs between its versions.
template <>
struct Convert<Quaternion> {
    static constexpr Shape shape{.kind = Kind::Quaternion};
    static Value To(Quaternion q) { return Value(Value::Floats{Kind::Quaternion, {q.x, q.y, q.z, q.w}}); }
    static Quaternion From(const Value& value) {
        if (value.kind() != Kind::Quaternion) value.Refuse(shape);
        // The kind check above is what guarantees that the floats are there to read.
        const auto& axes = value.If<Value::Floats>()->axes;
        // The value keeps w last, while the constructor takes it first.
        return {axes[3], axes[0], axes[1], axes[2]};
    }
};

// There is no `From`, so `FromValue<const char*>` does not compile; this type only goes out.
template <>
struct Convert<const char*> {
    static constexpr Shape shape{.kind = Kind::Text, .nullable = true};
    static Value To(const char* text) { return Value(text); }
};

template <>
struct Convert<std::nullptr_t> : Convert<void> {
    static Value To(std::nullptr_t) { return {}; }
};

template <>
struct Convert<TypeInfo> {
    static constexpr Shape shape{.kind = Kind::Type};
    static Value To(const TypeInfo& type) { return Value(type); }
    static const TypeInfo& From(const Value& value) {
        if (const auto* type = value.If<TypeInfo>()) return *type;
        value.Refuse(shape);
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static constexpr Shape shape = Detail::Nullable(Convert<T>::shape);
    static Value To(const std::optional<T>& given) { return given ? ToValue(*given) : Value(); }
    static std::optional<T> From(const Value& value) {
        // None is caught before `T` sees it, so an optional string tells none from empty text,
        // which a plain string does not.
        return value.IsNone() ? std::nullopt : std::optional<T>(FromValue<T>(value));
    }
};

template <class T>
struct Convert<Held<T>> {
    static constexpr Shape shape = Detail::Nullable(Convert<T>::shape);
    static Value To(const Held<T>& object) { return Value(Held<Object>(object)); }
    static Held<T> From(const Value& value) {
        // `FromValue` checks the type and yields the pointer; the owner is carried over from the
        // value's own handle.
        return value.IsNone() ? Held<T>() : Held<T>(&FromValue<T>(value), value.AsObject().owner());
    }
};

template <class T>
struct Convert<Ref<T>> {
    static constexpr Shape shape = Detail::Nullable(Convert<T>::shape);
    static Value To(Ref<T> object) { return Value(Held<Object>(object)); }
    static Ref<T> From(const Value& value) { return value.IsNone() ? nullptr : &FromValue<T>(value); }
};

/// An asset or a shared record. A parameter of this type may be given none.
template <class T>
struct Convert<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;
    static constexpr Shape shape = Detail::Nullable(Convert<Plain>::shape);

    static Value To(const std::shared_ptr<T>& shared) {
        auto* instance = const_cast<Plain*>(shared.get());
        // A null pointer crosses as none, which `From` turns back into null.
        if (!instance) return {};
        const TypeInfo& declared = TypeOf<Plain>();
        if constexpr (std::derived_from<Plain, Object>) {
            return Value(Held<Object>(instance));
        } else {
            if constexpr (std::is_polymorphic_v<Plain>) {
                // A record held through a base class goes out as the class it really is, if that
                // is registered and derives from the declared one. `dynamic_cast<void*>` then
                // gives the address of the whole object, which can differ from that of its base
                // part. Otherwise the declared type is used.
                const TypeInfo* actual = FindType(typeid(*instance));
                if (actual && actual->Is(declared)) return Value({dynamic_cast<void*>(instance), actual}, shared);
            }
            return Value({instance, &declared}, shared);
        }
    }

    static std::shared_ptr<T> From(const Value& value) {
        if (value.IsNone()) return nullptr;
        Plain* instance = &FromValue<Plain>(value);
        if constexpr (std::derived_from<Plain, Object>) {
            return {instance->shared_from_this(), instance};
        } else {
            // The aliasing constructor: the result points at the instance but shares the value's
            // owner, whatever type that owner was made with.
            return {value.owner(), instance};
        }
    }
};

/// Only as a result: an engine object, a type, or a record that lives as long as the process.
template <class T>
struct Convert<T*> {
    static constexpr Shape shape = Detail::Nullable(Convert<std::remove_const_t<T>>::shape);
    static Value To(T* instance) {
        // A `TypeInfo` has a form of its own in a value and must not be wrapped as a record.
        if constexpr (std::same_as<T, const TypeInfo>) {
            return instance ? Value(*instance) : Value();
        } else {
            // A shared pointer built on an empty one holds the address but owns nothing, so
            // nothing is deleted and the value does not keep the instance alive.
            return ToValue(std::shared_ptr<T>(std::shared_ptr<void>(), instance));
        }
    }
};

/// A routine runs once, so it is handed over rather than copied.
template <>
struct Convert<Routine> {
    static constexpr Shape shape{.kind = Kind::Record, .type = TypeOf<Routine>};
    static Value To(Routine routine);
    static Routine From(const Value& value);
};

template <class T>
struct Convert<std::vector<T>> {
    static constexpr Shape shape{.kind = Kind::List, .nullable = true, .element = kShapeOf<T>};

    static Value To(const std::vector<T>& elements) {
        Value::List list;
        for (const T& element : elements) list.push_back(ToValue(element));
        return Value(std::move(list));
    }
    // None gives an empty vector. One element that does not fit refuses the whole list.
    static std::vector<T> From(const Value& value) {
        std::vector<T> elements;
        if (const auto* list = value.If<Value::List>()) {
            for (const Value& element : *list) elements.push_back(FromValue<T>(element));
        } else if (!value.IsNone()) {
            value.Refuse(shape);
        }
        return elements;
    }
};

template <Detail::MapLike T>
struct Convert<T> {
    using Key = typename T::key_type;
    using Element = typename T::mapped_type;
    static constexpr Shape shape{
        .kind = Kind::Map, .nullable = true, .key = kShapeOf<Key>, .element = kShapeOf<Element>};

    static Value To(const T& entries) {
        Value::Map map;
        for (const auto& [key, element] : entries) map.emplace_back(ToValue(key), ToValue(element));
        return Value(std::move(map));
    }
    static T From(const Value& value) {
        T entries;
        if (const auto* map = value.If<Value::Map>()) {
            // Different keys may become equal once converted: with `int` keys, 1 and 1.5 both turn
            // into 1, and the later entry replaces the earlier.
            for (const auto& [key, element] : *map)
                entries.insert_or_assign(FromValue<Key>(key), FromValue<Element>(element));
        } else if (!value.IsNone()) {
            value.Refuse(shape);
        }
        return entries;
    }
};

}  // namespace Engine
