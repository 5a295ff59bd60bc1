// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the main window needs from the desktop it runs on. The game's window logic talks to the
// platform only through this port, so that it runs against a fake in tests and against SDL2 in the program.
#pragma once

#include <cstdint>
#include <string>

namespace tarvel::host {

// A point in screen pixels of the primary display, origin top left.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// A rectangle in pixels: a window on the screen, or a part of the window in window pixels.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && y >= top && x - left < width && y - top < height;
    }
    bool operator==(const PixelRect&) const = default;
};

// The outline that the window is cut to: a rectangle of width x height at the window's origin whose
// corners are rounded by ellipses `ellipse` pixels wide and high.
struct RoundedShape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t ellipse = 0;

    bool operator==(const RoundedShape&) const = default;
};

// The mouse messages that the window posts to its own queue; each comes back to it, later and in the
// order posted, as a call of the matching handler.
enum class PostedMouse { Down, Move, Up };

struct PostedMouseEvent {
    PostedMouse kind = PostedMouse::Move;
    // The cursor when the message was posted; the handlers read the cursor afresh and ignore it.
    ScreenPoint cursor;

    bool operator==(const PostedMouseEvent&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- the main window ---
    virtual PixelRect windowBounds() const = 0;
    // Moves and sizes the window. A size the desktop cannot give is limited, or ignored when it is zero or
    // below; windowBounds() tells what the window got.
    virtual void setWindowBounds(const PixelRect& bounds) = 0;
    // Cuts the window to `shape`; `shape` has the window's current size.
    virtual void setWindowShape(const RoundedShape& shape) = 0;
    // Puts the window over the whole screen, above the desktop's panels, or back to its own place and size.
    // The window's bounds follow once the desktop has done it; the window's shape is the caller's.
    virtual void setFullScreen(bool full) = 0;
    // Makes the window visible for the first time.
    virtual void showWindow() = 0;
    virtual void minimise() = 0;
    // Closes the main window, which ends the program once the current handler has returned.
    virtual void close() = 0;
    // Gives the window the keyboard focus (the player inside it takes the keys).
    virtual void focusKeyboard() = 0;
    // The pointing hand instead of the arrow while `hand` is true.
    virtual void setHandPointer(bool hand) = 0;
    virtual void postMouseEvent(const PostedMouseEvent& event) = 0;

    // --- the desktop ---
    // The size of the primary display, as left = 0, top = 0, width, height.
    virtual PixelRect screenBounds() const = 0;
    // How many device pixels the desktop draws for one of its own (2 on a desktop at 200 %).
    virtual std::int32_t desktopScale() const = 0;
    virtual ScreenPoint cursorPosition() const = 0;
    // Whether the left mouse button is physically held down now, whatever events are still queued.
    virtual bool leftButtonDown() const = 0;

    // Tells the user about an error that stopped what they asked for; returns once it has been seen.
    virtual void showError(const std::string& message) = 0;
};

} // namespace tarvel::host
