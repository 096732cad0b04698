#include "foundation/table_time.h"

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho {

std::optional<Engine::DateTime> ReadTableTime(std::string_view text) {
    std::string letters;
    for (std::string_view rest = text; !rest.empty();) {
        const char32_t letter = Engine::TakeCodePoint(rest);
        letters += letter < 0x80 ? static_cast<char>(letter) : '?';
    }
    if (letters.size() != 15) return std::nullopt;

    const auto field = [&](size_t start, size_t length) {
        if (const auto number = Engine::ParseInteger<int>(letters.substr(start, length))) return *number;
        throw Engine::Exception(Engine::Format("The table time {0} has a field that is not a number", text));
    };
    return Engine::DateTime(field(0, 4), field(4, 2), field(6, 2), field(9, 2), field(11, 2), field(13, 2));
}

}  // namespace Zentho
