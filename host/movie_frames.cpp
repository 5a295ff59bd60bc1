// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/movie_frames.hpp"

namespace tarvel::host {

void MovieFrames::frame() {
    stage_.tick();
    if (pointerFor_ != stage_.hoverRevision()) {
        pointerFor_ = stage_.hoverRevision();
        form_.updatePointer();
    }
    if (paintDue()) paint();
}

bool MovieFrames::paintDue() const {
    return paintedRevision_ != stage_.revision() || window_.stale() ||
           form_.playerBounds() != paintedPlayer_ || form_.aroundColour() != paintedAround_;
}

void MovieFrames::paint() {
    // Taken before drawing: a change made while drawing is drawn by the next frame.
    paintedRevision_ = stage_.revision();
    paintedPlayer_ = form_.playerBounds();
    paintedAround_ = form_.aroundColour();
    window_.paint(paintedPlayer_, paintedAround_);
}

} // namespace tarvel::host
