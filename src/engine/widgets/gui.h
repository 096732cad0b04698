#pragma once

#include <optional>
#include <string_view>

#include "engine/content/font.h"
#include "engine/core/color.h"
#include "engine/widgets/layout.h"

namespace Engine {

struct GUIStyle {
    int fontSize = 16;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    Color textColor = kWhite;
};

/// Immediate-mode labels and buttons for developer tools: call them from `OnGUI` in every frame in which they are to
/// be seen. They are drawn over everything else. Rectangles count pixels from the top left of the screen.
class GUI {
public:
    static void Describe(TypeBuilder<GUI>& type);

    /// What labels and buttons are written in; the default font while it is none.
    static inline std::shared_ptr<Font> font;

    static void Label(Rect rect, std::string_view text, const GUIStyle& style = {});
    /// True in the frame in which a press that began on it ends on it.
    static bool Button(Rect rect, std::string_view text);

    /// The screen point in the middle of the last frame's button with that text.
    static std::optional<Vector2> FindButton(std::string_view text);
};

}  // namespace Engine
