#pragma once

// The maze's stops of the screenshot tour: the mode list, a run entered against the loopback
// server (the board with its token and path, the HUD's maze bar), and each maze window.
class MazeTour {
public:
    static void AddStops();
};
