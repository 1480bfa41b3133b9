#pragma once

// The world map, quest map and month race: handlers, the models' answers to the layers below,
// window classes and tour stops.
class WorldMapFeature {
public:
    static void Start();

private:
    static void installModelAnswers();
    static void addWindows();
    static void addTourStops();
};
