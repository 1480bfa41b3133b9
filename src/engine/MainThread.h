#pragma once
// The thread that runs the frame loop. Services that must call back on it
// (log listeners, web completions) ask here whether they already are on it.

#include <thread>

namespace engine {

class MainThread {
public:
    // The thread that started the program, until the frame loop claims another.
    static void Claim();
    static bool IsCurrent();
    static std::thread::id Id();
};

}  // namespace engine
