#pragma once
// Summoning's start: its message handler, what the HUD and the pop-up queue read of its pools,
// its window classes and its stops on the screenshot tour.
class SummonFeature {
public:
    static void Start();

private:
    static void addTourStops();
};
