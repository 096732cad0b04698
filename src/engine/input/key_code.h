#pragma once

#include "engine/core/described.h"

namespace Engine {

// clang-format off
/// A key that stands for an ASCII character has that character's code, a letter that of its lower case.
enum class KeyCode {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    BackQuote = '`', A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    /// The left, right and middle button.
    Mouse0, Mouse1, Mouse2,
};
// clang-format on
void Describe(TypeBuilder<KeyCode>& type);

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Mouse2) + 1;

/// The key `steps` places after `first`, within the digits, the letters, the function keys or the buttons.
constexpr KeyCode operator+(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace Engine
