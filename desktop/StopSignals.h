// SIGTERM and SIGINT end a headless run the way closing the window ends a windowed one (where
// SDL turns them into a quit event): the frame loop stops and the program leaves through its
// ordinary exit, so the match service hears goodbye at once and the opponent does not wait
// out the connection's time-out.
#pragma once

namespace tev::desktop {

void CatchStopSignals();
bool StopSignalled();

}  // namespace tev::desktop
