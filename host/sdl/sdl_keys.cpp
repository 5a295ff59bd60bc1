// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_keys.hpp"

#include "player/clip.hpp"

namespace tarvel::host {

std::optional<int> movieKeyCode(SDL_Keycode key) {
    namespace keys = player::keys;
    // Keys the movie names by virtual-key code; the keypad's Enter gives the same code as Return,
    // and its plus and minus give the main keys' characters.
    switch (key) {
    case SDLK_BACKSPACE:
        return keys::Backspace;
    case SDLK_TAB:
        return keys::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keys::Enter;
    case SDLK_ESCAPE:
        return keys::Escape;
    case SDLK_END:
        return keys::End;
    case SDLK_HOME:
        return keys::Home;
    case SDLK_LEFT:
        return keys::Left;
    case SDLK_UP:
        return keys::Up;
    case SDLK_RIGHT:
        return keys::Right;
    case SDLK_DOWN:
        return keys::Down;
    case SDLK_DELETE:
        return keys::Delete;
    case SDLK_F1:
        return keys::F1;
    case SDLK_F2:
        return keys::F2;
    case SDLK_F11:
        return keys::F11;
    case SDLK_KP_PLUS:
        return '+';
    case SDLK_KP_MINUS:
        return '-';
    default:
        break;
    }
    // SDL gives letter keys in lower case whatever Shift does, and they become capitals: 'q' gives
    // 'Q'. Other printable ASCII keys pass as they are, and the rest, such as F3, give nothing.
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key >= ' ' && key < 0x7F) return key;
    return std::nullopt;
}

} // namespace tarvel::host
