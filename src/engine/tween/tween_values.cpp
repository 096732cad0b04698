/*
 * Works out in-between values and sums for rotations, rectangles, offsets and text. Rectangles and
 * offsets go side by side through the overloads for single numbers, while text is measured, cut
 * and joined by characters.
 */
#include "engine/tween/tween_values.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Engine::Tweening {
namespace {

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    while (!text.empty()) {
        // TakeCodePoint shortens the view it is given, which is what ends the loop; `text` is a
        // copy, so the caller's view stays whole.
        TakeCodePoint(text);
        ++count;
    }
    return count;
}

/// The rest of `text` after its first `count` characters.
std::string_view SkipCodePoints(std::string_view text, size_t count) {
    for (; count > 0 && !text.empty(); --count) TakeCodePoint(text);
    return text;
}

}  // namespace

Quaternion Between(Quaternion start, Quaternion end, float fraction) {
    // Normalizing removes rounding drift, so the result stays a unit rotation.
    return glm::normalize(glm::slerp(start, end, fraction));
}

Rect Between(const Rect& start, const Rect& end, float fraction) {
    return {Between(start.x, end.x, fraction), Between(start.y, end.y, fraction),
            Between(start.width, end.width, fraction), Between(start.height, end.height, fraction)};
}

UI::RectOffset Between(const UI::RectOffset& start, const UI::RectOffset& end, float fraction) {
    return {Between(start.left, end.left, fraction), Between(start.right, end.right, fraction),
            Between(start.top, end.top, fraction), Between(start.bottom, end.bottom, fraction)};
}

std::string Between(const std::string& start, const std::string& end, float fraction) {
    const size_t length = std::max(CountCodePoints(start), CountCodePoints(end));
    // Clamped, since a count below 0 or past the longer text has no meaning. From "abcde" to "xy"
    // at 0.6, 3 of 5 characters are typed: the end gives all of "xy", the start gives "de", and
    // "xyde" is shown.
    const size_t typed = Between<size_t>(0, length, Clamp01(fraction));
    const std::string_view untyped = SkipCodePoints(end, typed);
    std::string shown(std::string_view(end).substr(0, end.size() - untyped.size()));
    shown += SkipCodePoints(start, typed);
    return shown;
}

UI::RectOffset Offset(const UI::RectOffset& start, const UI::RectOffset& change) {
    return {Offset(start.left, change.left), Offset(start.right, change.right), Offset(start.top, change.top),
            Offset(start.bottom, change.bottom)};
}

}  // namespace Engine::Tweening
