#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

/// Copying and writing a document recurse, and so do its readers.
constexpr int kMaxDepth = 200;

}  // namespace

Json ParseJson(std::string_view text, std::string_view source) {
    const auto limitDepth = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) throw Exception(Format("{0}: nested more than {1} levels deep", source, kMaxDepth));
        return true;
    };
    try {
        return Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& failure) {
        // The library's message starts with its own error code in brackets.
        throw Exception(Format("{0}: {1}", source, SplitOnce(failure.what(), ' ').second));
    }
}

std::string WriteJson(const Json& document, int indent) {
    return document.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace Engine
