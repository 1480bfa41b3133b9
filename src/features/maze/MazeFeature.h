#pragma once

// The maze: its message handler, what the lower layers and the HUD read of the run, its screen
// and windows, and their tour stops.
class MazeFeature {
public:
    static void Start();

private:
    static void installHooks();
};
