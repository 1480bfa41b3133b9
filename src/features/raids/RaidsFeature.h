#pragma once

// The raids feature's start: the models behind the battle's PvP hooks, the battle log's clearing,
// the battle screen's opponent panel, the window classes and their tour stops.
class RaidsFeature {
public:
    static void Start();
    // The models behind the lower layers' hooks (the feature's start, and the tests of its roads).
    static void InstallModelHooks();
    static void InstallAllianceHooks();

private:
    static void addWindowClasses();
    static void addTourStops();
};
