#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

/// Objects keep their members in document order.
using Json = nlohmann::ordered_json;

/// Parses a document that may have comments. Throws for one that is malformed or absurdly deep, with `source`, the line
/// and the column in the message.
Json ParseJson(std::string_view text, std::string_view source);

/// Writes a document; bytes that are not UTF-8 become U+FFFD. A negative `indent` gives one line.
std::string WriteJson(const Json& document, int indent = -1);

}  // namespace Engine
