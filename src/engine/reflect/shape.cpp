/*
 * Provides the names of kinds and shapes for messages, and the axes of the kinds that are made of
 * floats.
 */
#include "engine/reflect/shape.h"

#include "engine/reflect/type_info.h"

namespace Engine {

std::string_view NameOf(Kind kind) {
    // Indexed by the enumerator's number, so the order must match Kind exactly; a kind inserted in
    // the middle shifts all names after it.
    constexpr std::string_view kNames[] = {
        "nothing", "anything", "boolean", "integer",    "number",  "text", "bytes",  "enumeration value",
        "Vector2", "Vector3",  "Vector4", "Quaternion", "Color",   "Rect", "Bounds", "object",
        "record",  "type",     "list",    "map",        "function"};
    return kNames[static_cast<size_t>(kind)];
}

std::span<const std::string_view> AxesOf(Kind kind) {
    static constexpr std::string_view kVector[] = {"x", "y", "z", "w"};
    static constexpr std::string_view kColor[] = {"r", "g", "b", "a"};
    static constexpr std::string_view kRect[] = {"x", "y", "width", "height"};
    static constexpr std::string_view kBounds[] = {"x", "y", "z", "width", "height", "depth"};
    switch (kind) {
        case Kind::Vector2: return {kVector, 2};
        case Kind::Vector3: return {kVector, 3};
        case Kind::Vector4:
        case Kind::Quaternion: return kVector;
        case Kind::Color: return kColor;
        case Kind::Rect: return kRect;
        case Kind::Bounds: return kBounds;
        // An empty answer means that the kind is not made of floats; JsonReader relies on this to
        // choose ReadFloats.
        default: return {};
    }
}

std::string Shape::ToString() const {
    // A described type goes by its own name, whatever its kind.
    if (type) return type().name;
    if (kind == Kind::List) return "list of " + element->ToString();
    if (kind == Kind::Map) return "map of " + key->ToString() + " to " + element->ToString();
    if (kind != Kind::Callback) return std::string(NameOf(kind));

    std::string parameters;
    for (const Shape* input : inputs) parameters += (parameters.empty() ? "" : ", ") + input->ToString();
    // For a callback, `element` is the result: "function(integer, text): boolean", with the last
    // part dropped when there is none.
    return "function(" + parameters + ")" + (element->kind == Kind::None ? "" : ": " + element->ToString());
}

}  // namespace Engine
