#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/described.h"

namespace Engine {

enum class Kind : unsigned char {
    None,
    /// Only in a shape: whatever the caller gives.
    Any,
    Bool,
    Integer,
    Number,
    Text,
    /// Only in a shape; the value is a text.
    Bytes,
    /// Only in a shape; the value is an integer.
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Bounds,
    /// A scene object, a component or an asset.
    Object,
    /// An instance of any other described class.
    Record,
    /// A described type itself.
    Type,
    List,
    Map,
    Callback,
};

std::string_view NameOf(Kind kind);

/// The names of the floats that a value of this kind consists of: "x", "y" for `Vector2`, and so on up to `Bounds`,
/// which is its centre and then its size. Empty for every other kind.
std::span<const std::string_view> AxesOf(Kind kind);

/// The static type of a field, a parameter or a result. It tells a reader of scripts or files what to make of a
/// table or a JSON array. There is one for each C++ type, so shapes compare by address.
struct Shape {
    Kind kind = Kind::None;
    /// Whether none is a value of this type.
    bool nullable = false;
    /// For `Enum`, `Object` and `Record`. A function, since types refer to each other in circles.
    const TypeInfo& (*type)() = nullptr;
    /// A map's keys.
    const Shape* key = nullptr;
    /// A list's or a map's values, or a callback's result.
    const Shape* element = nullptr;
    /// A callback's parameters.
    std::span<const Shape* const> inputs;

    /// For messages and documentation: "list of Engine.Transform".
    std::string ToString() const;
};

}  // namespace Engine
