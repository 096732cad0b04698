#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/reflect/type_builder.h"

// The stored members of described types as JSON.
//
//   vectors, rectangles, boxes   [1, 2, 3]
//   rotations                    [x, y, z, w], or three Euler angles
//   colours                      [r, g, b], [r, g, b, a], or "#rrggbbaa"
//   enumerations                 "Name", or a number
//   records, assets in place     {"member": ...}, with "$type": "Full.Name" for a derived class
//   other objects                "address"

namespace Engine {

/// Finds the object that a file names, which is to be a `wanted`. Throws when there is none.
using ObjectResolver = std::function<Held<Object>(std::string_view address, const TypeInfo& wanted)>;

/// Reads one document, and keeps track of the place it has reached so that a failure can name it.
class JsonReader {
public:
    /// `source` names the document in messages.
    explicit JsonReader(std::string source, ObjectResolver resolve = nullptr);

    /// For documents that others write, which may hold more than we know of.
    bool ignoreUnknownMembers = false;

    Value Read(const Json& node, const Shape& shape);
    template <class T>
    T Read(const Json& node) {
        T result;
        Within({}, [&] { result = FromValue<T>(Read(node, *kShapeOf<T>)); });
        return result;
    }
    /// Sets the members that `node` lists, in the order of the description.
    void ReadMembers(const Json& node, const Value& instance);
    /// The type that the "$type" of `node` names, which must be a `base`; `base` itself when it names none.
    const TypeInfo& ReadType(const Json& node, const TypeInfo& base);

    /// Runs `read` one step further into the document. Whatever it throws comes out as "source: place: reason".
    void Within(std::string_view step, const std::function<void()>& read);

private:
    Value ReadValue(const Json& node, const Shape& shape);
    Value ReadList(const Json& node, const Shape& shape);
    Value ReadMap(const Json& node, const Shape& shape);
    Value ReadInstance(const Json& node, const Shape& shape);

    std::string mSource;
    ObjectResolver mResolve;
    std::string mPlace;
};

class JsonWriter {
public:
    /// Gives the address of an object. With an empty one an asset is written in place, and anything else as null.
    std::function<std::string(Object&)> addressOf;

    Json Write(const Value& value, const Shape& shape);
    /// With "$type" unless the instance is exactly a `declared`.
    Json WriteMembers(const Value& instance, const TypeInfo& declared);

private:
    int mDepth = 0;
};

}  // namespace Engine
