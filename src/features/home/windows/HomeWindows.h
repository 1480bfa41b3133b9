#pragma once

// The home base's building and speed-up card windows: their classes in the shell's registry and
// their stops on the screenshot tour.
class HomeWindows {
public:
    static void Start();

private:
    static void addTourStops();
};
