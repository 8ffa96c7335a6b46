// Work that may wait goes behind the frame thread: on a busy machine the first frames matter
// more than a sheet or a sound arriving a little later.
#pragma once

namespace tev {

// Lowers the calling thread's priority (Linux gives each thread its own nice value). Threads
// it starts afterwards inherit the lower priority.
void MoveThisThreadBehindFrames();

}  // namespace tev
