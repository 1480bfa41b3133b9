#pragma once
#include <functional>

namespace engine {
class FrameLoop;
}

// The headless client's loopback run: it serves the login road from the bundled sample player on
// this machine's loopback interface, connects to it as the login window does, logs in, lets the
// init pushes fill the models and prints a summary of the player. The client must have started
// and the tables must be loaded. `betweenFrames` paces the frames (the main job waits a frame's
// time; tests only yield). `atEnd` runs once the summary is printed, while the frame loop still
// stands. True when the login finished within 10 s.
bool RunLoopbackLogin(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                      const std::function<void()>& atEnd = {});
