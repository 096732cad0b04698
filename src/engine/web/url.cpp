/*
 * Copies the text byte by byte, so a character of several UTF-8 bytes gets several escapes: the
 * bytes C3 A9 become "%C3%A9", and a space becomes "%20".
 */
#include "engine/web/url.h"

#include <fmt/format.h>

namespace Engine {

std::string EscapeUrl(std::string_view text, std::string_view alsoThese) {
    std::string escaped;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (byte <= ' ' || byte > '~' || alsoThese.find(letter) != alsoThese.npos) {
            escaped += fmt::format("%{:02X}", byte);
        } else {
            escaped += letter;
        }
    }
    return escaped;
}

}  // namespace Engine
