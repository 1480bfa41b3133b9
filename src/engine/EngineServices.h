#pragma once
// What the frame loop does for the engine's services once a frame, on the
// main thread: hand over what other threads left for it (log entries written
// off the main thread, finished web requests, the host's callbacks), and
// start the frame's debug lines afresh; the immediate-mode overlays take the pointer first.

namespace engine {

void PumpMainThreadServices();
// Whether the pump would find anything to do (a frame with nothing else due may then be skipped).
bool MainThreadServicesPending();

}  // namespace engine
