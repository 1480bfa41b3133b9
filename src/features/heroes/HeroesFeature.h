#pragma once
// The hero windows' start: their classes in the shell's registry, the tips they fill, and their
// stops on the screenshot tour.
class HeroesFeature {
public:
    static void Start();
    // The components that fill the talent and equipment slot tips.
    static void installTips();

private:
    static void addTourStops();
};
