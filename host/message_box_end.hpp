// SPDX-License-Identifier: GPL-3.0-or-later
// A message box holds the program's one thread until the player dismisses it, and SDL gives no way to close
// it from elsewhere. A signal that asks the program to end must not wait for the player: this ends the boxes
// the program shows now, as if they had been dismissed, from any thread.
#pragma once

namespace tarvel::host {

// Best effort: a box that is only about to show is not ended (call again).
void endOwnMessageBoxes();

} // namespace tarvel::host
