// SPDX-License-Identifier: GPL-3.0-or-later
// One beat of the movie's clock as the window sees it: the movie moves on by a frame, then the pointer and
// the window's pixels follow, each only when the movie changed what it decides. A frame in which nothing
// shows otherwise (a timeline that counts frames for a delay, a sound playing to its end) costs the tick
// alone: no search for the button under the pointer, no look at the window's pixels.
#pragma once

#include "host/fMain.hpp"
#include "host/platform.hpp"

#include "player/stage.hpp"

#include <cstdint>
#include <optional>

namespace tarvel::host {

// The window's pixels: where the movie's changes are drawn and sent to the display.
class WindowPaint {
public:
    virtual ~WindowPaint() = default;
    // Draws what changed (all of it when the window's pixels were lost) and sends it; `player` is where the
    // player sits in the window, `around` the colour of the rest of it (0xRRGGBB).
    virtual void paint(const PixelRect& player, std::uint32_t around) = 0;
    // The window's pixels were lost or could not be sent: the next paint is due whatever the movie did.
    virtual bool stale() const = 0;
};

class MovieFrames {
public:
    MovieFrames(player::Stage& stage, TfmMain& form, WindowPaint& window)
        : stage_(stage), form_(form), window_(window) {}

    // The clock's tick, then the pointer when the button under it may have changed, and the window when
    // anything it shows did.
    void frame();
    // Paints at once, between frames: the window was exposed or took a new size.
    void paint();

private:
    bool paintDue() const;

    player::Stage& stage_;
    TfmMain& form_;
    WindowPaint& window_;
    // What the pointer and the window last followed; nothing before the first frame.
    std::optional<std::uint64_t> pointerFor_;
    std::optional<std::uint64_t> paintedRevision_;
    PixelRect paintedPlayer_;
    std::uint32_t paintedAround_ = 0;
};

} // namespace tarvel::host
