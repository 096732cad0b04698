#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/exception.h"
#include "engine/core/object.h"
#include "engine/reflect/shape.h"

namespace Engine {

class Callable;

/// A value does not fit where it was given.
class TypeError final : public Exception {
public:
    using Exception::Exception;
};

/// Anything that passes between described C++ and a script, a file or a clone. `ToValue` and `FromValue` convert.
///
/// A value is a small payload and, for what lives on the heap, a share in it. So copies are cheap, and numbers,
/// vectors, objects and borrowed text never allocate.
class Value {
public:
    /// A vector, a quaternion, a colour, a rectangle or a box; `AxesOf(kind)` names the floats.
    struct Floats {
        Kind kind;
        std::array<float, 6> axes;
    };
    /// `address` points at a `type`.
    struct Record {
        void* address;
        const TypeInfo* type;
    };
    using List = std::vector<Value>;
    using Map = std::vector<std::pair<Value, Value>>;
    /// The listeners of an event, or the one function of a callback.
    using Callables = std::vector<std::shared_ptr<Callable>>;

    Value() = default;
    explicit Value(bool flag) : mPayload(flag) {}
    explicit Value(std::int64_t integer) : mPayload(integer) {}
    explicit Value(std::uint64_t integer) : mPayload(integer) {}
    explicit Value(double number) : mPayload(number) {}
    explicit Value(const Floats& floats) : mPayload(floats) {}
    explicit Value(const TypeInfo& type) : mPayload(&type) {}
    explicit Value(std::string text);
    explicit Value(const char* text) : Value(std::string(text)) {}
    /// None for an object that is gone.
    explicit Value(const Held<Object>& object);
    /// `owner` keeps the record alive; it is empty only for one that lives as long as the process.
    Value(Record record, std::shared_ptr<const void> owner) : mPayload(record), mOwner(std::move(owner)) {}
    explicit Value(List list);
    explicit Value(Map map);
    /// None when there are none.
    explicit Value(Callables callables);

    /// Text that somebody else keeps alive for as long as the value is used.
    static Value Borrowed(std::string_view text) {
        Value value;
        value.mPayload = text;
        return value;
    }
    /// The same value, safe to keep: borrowed text is copied. What lists and maps hold is never borrowed.
    Value Owned() const;

    Kind kind() const;
    bool IsNone() const { return mPayload.index() == 0; }

    /// The payload when it is a `T`, else null. `T` is `bool`, `std::int64_t`, `std::uint64_t`, `double`,
    /// `std::string_view`, `Floats`, `Ref<Object>`, `Record`, `TypeInfo`, `List`, `Map` or `Callables`.
    template <class T>
    const T* If() const {
        if constexpr (requires { Payload(std::in_place_type<T>); }) {
            return std::get_if<T>(&mPayload);
        } else {
            const auto* pointer = std::get_if<const T*>(&mPayload);
            return pointer ? *pointer : nullptr;
        }
    }

    /// The object with the share that this value has in it; none when it holds no object.
    Held<Object> AsObject() const;
    const std::shared_ptr<const void>& owner() const { return mOwner; }

    /// The type of the object or record; null for anything else, and for a destroyed object.
    const TypeInfo* InstanceType() const;
    /// What the members of `type` take as `self`; null unless the value holds a live instance of it.
    void* SelfFor(const TypeInfo& type) const;

    /// Throws the `TypeError` that says this value is not an `expected`.
    [[noreturn]] void Refuse(const Shape& expected) const;

private:
    using Payload = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string_view, Floats,
                                 Ref<Object>, Record, const TypeInfo*, const List*, const Map*, const Callables*>;

    template <class T>
    const T* Keep(T content);

    Payload mPayload;
    std::shared_ptr<const void> mOwner;
};

/// A function as a value: a script's, or a C++ one on its way through a script.
class Callable {
public:
    virtual ~Callable() = default;

    /// `arguments` may be borrowed. The result is to be of the shape `wanted`, and is not borrowed.
    virtual Value Call(std::span<const Value> arguments, const Shape& wanted) = 0;

    /// The callback shape of a C++ function; null for one that takes anything.
    virtual const Shape* signature() const { return nullptr; }
    /// Whether the two are the same listener.
    virtual bool Equals(const Callable& other) const { return this == &other; }
};

}  // namespace Engine
