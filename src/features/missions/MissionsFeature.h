#pragma once

// The missions and the tutorial guide: the mission handler, the guide's hooks in the layers
// below, the missions windows and their tour stops.
struct MissionsFeature {
    static void Start();

private:
    static void installGuideHooks();
    static void addTourStops();
};
