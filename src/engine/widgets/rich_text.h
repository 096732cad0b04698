#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Engine::UI {

struct CharacterStyle {
    int size = 14;
    bool bold = false;
    /// None is the colour of the text as a whole.
    std::optional<Color> color;
    /// Which link it is part of, or -1.
    int link = -1;
};

struct StyledCharacter {
    char32_t code;
    CharacterStyle style;
};

struct RichText {
    std::vector<StyledCharacter> characters;
    /// The id of each link.
    std::vector<std::string> links;

    /// With `markup`, reads <b>, <color=#f80> or <color=red>, <size=20> and <a href="id">. A tag that is left open
    /// lasts to the end, a closing tag that closes nothing is dropped, and whatever else stands in brackets is plain
    /// text.
    static RichText Parse(std::string_view text, const CharacterStyle& base, bool markup);
};

}  // namespace Engine::UI
