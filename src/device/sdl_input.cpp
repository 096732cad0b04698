/*
 * Translates SDL events into calls to the engine's InputFeed. FeedInput chooses by the type of
 * event, and the helpers convert keys, buttons and positions. Nothing is kept between events, but
 * positions depend on the Screen size at that moment.
 */
#include "device/sdl_input.h"

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/input/input.h"

namespace Device {
namespace {

using namespace Engine;

// Keys outside the two ranges that KeyOf converts by arithmetic. Keypad enter counts as Return,
// and Android's back button as Escape.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},  {SDLK_HOME, KeyCode::Home},         {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},     {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},      {SDLK_RALT, KeyCode::RightAlt},     {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_AC_BACK, KeyCode::Escape},
};

// Codes up to SDLK_DELETE, 127, pass unchanged, so the A key stays 97, and F3 becomes F1 + 2.
// KeyCode must therefore keep those numbers, and its function keys in a row.
KeyCode KeyOf(SDL_Keycode code) {
    if (code >= 0 && code <= SDLK_DELETE) return static_cast<KeyCode>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12) return KeyCode::F1 + (code - SDLK_F1);
    for (const auto& [theirs, ours] : kNamedKeys) {
        if (theirs == code) return ours;
    }
    return KeyCode::None;
}

// SDL numbers the middle button before the right one and the engine after it, so subtracting would
// swap them.
KeyCode ButtonOf(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

void FeedMouse(int x, int y) {
    // SDL counts rows from the top, the engine from the bottom: at a height of 600, row 0 becomes
    // 599.
    InputFeed::MouseMove({x, Screen::height - 1 - y});
}

void FeedFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    // The mask fits SDL's 64-bit id into an int that is not negative. Positions are fractions from
    // the top left: (0.25, 0.25) of 800 by 600 becomes (200, 450).
    InputFeed::Finger(static_cast<int>(finger.fingerId & std::numeric_limits<int>::max()), phase,
                      Vector2(finger.x, 1 - finger.y) * Vector2(Screen::width, Screen::height));
}

}  // namespace

void FeedInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return InputFeed::Key(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        case SDL_TEXTINPUT: return InputFeed::Text(event.text.text);
        case SDL_MOUSEMOTION: return FeedMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Moves first, so that the press counts where the pointer is now.
            FeedMouse(event.button.x, event.button.y);
            return InputFeed::Key(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return InputFeed::Wheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN: return FeedFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION: return FeedFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP: return FeedFinger(event.tfinger, TouchPhase::Ended);
        default: return;
    }
}

}  // namespace Device
