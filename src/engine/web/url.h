#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Percent-encodes spaces, control bytes, non-ASCII bytes and the characters of `alsoThese`. "%" stays as it is, so
/// text that is encoded already passes unchanged.
std::string EscapeUrl(std::string_view text, std::string_view alsoThese = {});

/// The address up to its first "?": the form that is safe to log.
inline std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

}  // namespace Engine
