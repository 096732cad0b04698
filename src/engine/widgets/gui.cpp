/*
 * Collects labels and buttons as meshes during a frame and draws them together at the overlay
 * stage. One shared `Overlay` holds the pieces, the button areas and the current press. Its `Draw`
 * clears the pieces, keeps the areas for `FindButton`, and drops the press once the mouse button
 * is up, so a release is seen by buttons that are asked before that stage.
 */
#include "engine/widgets/gui.h"

#include "engine/core/application.h"
#include "engine/core/immortal.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/text_layout.h"

namespace Engine {
namespace {

constexpr Color32 kButtonColor{48, 52, 64, 230};
constexpr Color32 kPressedColor{92, 100, 124, 230};

struct Overlay {
    struct Piece {
        UI::VertexHelper mesh;
        std::shared_ptr<Texture> texture;
    };
    using Buttons = std::vector<std::pair<std::string, Rect>>;

    Overlay() {
        FrameLoop::At(Stage::Overlay).Add([this] { Draw(); });
    }

    std::vector<Piece> pieces;
    Buttons buttons;
    Buttons lastButtons;
    /// Where the press began that is still going on.
    std::optional<Vector2> press;

    void Draw() {
        std::vector<DrawItem> items;
        for (const Piece& piece : pieces)
            items.push_back({piece.mesh.vertices, piece.mesh.indices, nullptr, piece.texture.get()});
        if (!items.empty()) Graphics::DrawOverlay(items);
        // The items hold raw pointers to textures that the pieces own, so the pieces go after
        // drawing.
        pieces.clear();
        lastButtons = std::exchange(buttons, {});
        if (!Input::GetMouseButton(0)) press.reset();
    }
};

Rect OnScreen(Rect rect) {
    // Turns y down from the top into y up from the bottom: at height 1080, a rectangle with y 20
    // and height 30 gets y 1030.
    return {rect.x, static_cast<float>(Screen::height) - rect.yMax(), rect.width, rect.height};
}

}  // namespace

void GUI::Describe(TypeBuilder<GUI>& type) {
    type.Static("Label", [](Rect rect, std::string_view text) { Label(rect, text); }).Static("Button", Button);
}

void GUI::Label(Rect rect, std::string_view text, const GUIStyle& style) {
    const UI::TextLayout layout(UI::RichText::Parse(text, {style.fontSize}, true), font ? *font : *Font::Default(),
                                {OnScreen(rect), style.alignment});
    Overlay::Piece& piece = Immortal<Overlay>().pieces.emplace_back();
    layout.AddTo(piece.mesh, style.textColor, style.textColor);
    piece.texture = layout.texture;
}

bool GUI::Button(Rect rect, std::string_view text) {
    auto& overlay = Immortal<Overlay>();
    const Rect area = OnScreen(rect);
    // Recorded wherever the press lands, whichever button is asked. Both this point and the
    // current one must be inside, so pressing elsewhere and sliding on does not click, while
    // sliding off and back does.
    if (Input::GetMouseButtonDown(0)) overlay.press = Input::mousePosition();
    const bool isHeld = overlay.press && area.Contains(*overlay.press) && area.Contains(Input::mousePosition());

    overlay.buttons.emplace_back(text, area);
    overlay.pieces.emplace_back().mesh.AddQuad(area, {}, isHeld ? kPressedColor : kButtonColor);
    // Takes `rect` and not `area`, since `Label` flips it itself. Height 40 gives size 18, while
    // 20 and 100 are clamped to 12 and 32.
    Label(rect, text,
          {.fontSize = std::clamp(ToInt(rect.height * 0.45f), 12, 32), .alignment = UI::TextAnchor::MiddleCenter});
    return isHeld && Input::GetMouseButtonUp(0);
}

std::optional<Vector2> GUI::FindButton(std::string_view text) {
    // The current list may still be filling, so the last complete one is searched; of equal texts
    // the first wins.
    for (const auto& [label, area] : Immortal<Overlay>().lastButtons) {
        if (label == text) return area.center();
    }
    return std::nullopt;
}

}  // namespace Engine
