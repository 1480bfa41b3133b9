#pragma once

// The tour's stops for the developer overlays of the immediate-mode pass: the logging console, the
// file logger's screen lines and the home's two path authoring tools. Nothing in the client makes
// them in a player's run (the console needs test mode at start-up; a scene carries the others), so
// each stop makes its own with the settings that draw it, and takes it down again.
class DeveloperOverlayTour {
public:
    static void AddStops();
};
