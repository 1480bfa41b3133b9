#pragma once
// The alliance's start: its message handler, the hooks the lower layers declare for it, its
// window classes and its stops on the screenshot tour.
class AllianceFeature {
public:
    static void Start();

private:
    static void installHooks();
    static void addTourStops();
};
