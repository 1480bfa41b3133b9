#pragma once

// The team editor's start-up: its window classes and the screenshot tour's stops.
class TeamsFeature {
public:
    static void Start();

private:
    static void addTourStops();
};
