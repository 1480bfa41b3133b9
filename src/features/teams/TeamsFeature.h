#pragma once

// The team editor's and the troop and bag windows' start-up: their window classes, the members
// the state handlers read, and the screenshot tour's stops.
class TeamsFeature {
public:
    static void Start();

private:
    static void addTourStops();
};
