/*
 * Parses the SDK layer's JSON and hides the services' keys in whatever is logged or thrown,
 * working on the raw text because masking is also needed when parsing has failed.
 */
#include "platform/sdk_layer.h"

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/format.h"

using namespace Engine;

namespace Zentho::SDK {
namespace {

/// Where the JSON text whose content starts at `start` has its closing quote, or where the document breaks off.
size_t EndOfText(std::string_view json, size_t start) {
    size_t at = start;
    while (at < json.size() && json[at] != '"') at += json[at] == '\\' ? 2 : 1;
    // An escape advances by two, so a text that breaks off after a backslash leaves `at` one past
    // the end.
    return std::min(at, json.size());
}

void MaskMember(std::string& json, std::string_view member) {
    const std::string quoted = Format("\"{0}\"", member);
    for (size_t at = json.find(quoted); at != json.npos; at = json.find(quoted, at + 1)) {
        const size_t opening = json.find_first_not_of(" \t\r\n:", at + quoted.size());
        // The name may itself be a value, followed by a comma or a brace; only a text after it is
        // masked.
        if (opening == json.npos || json[opening] != '"') continue;
        // For "VoiceAppKey":"abc" found at 0, `opening` is 14 and the closing quote is at 18, so
        // the length is 3.
        const size_t length = EndOfText(json, opening + 1) - opening - 1;
        json.replace(opening + 1, length, Masked(json.substr(opening + 1, length)));
    }
}

}  // namespace

std::string WithKeysMasked(std::string_view json) {
    std::string masked(json);
    for (const char* member : {kTrackingKeyParam, kVoiceKeyParam}) MaskMember(masked, member);
    return masked;
}

Json ParseSdkJson(std::string_view text) {
    try {
        return ParseJson(text, "The SDK's answer");
    } catch (const std::exception&) {
        throw Exception("parse err:" + WithKeysMasked(text));
    }
}

}  // namespace Zentho::SDK
