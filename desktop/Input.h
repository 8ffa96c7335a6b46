// The only place that reads SDL events: the mouse becomes the touch, keys become the engine's
// key codes (arrows, letters, Escape and Backspace as the back key), window changes update
// the director's frame size.
#pragma once

namespace tev::desktop {

// Handles every pending event; false once the window was asked to close.
bool PumpEvents();

}  // namespace tev::desktop
