#pragma once

// Start-up of the gift packs: their handlers, the pop-up queue's and the HUD's look-ups, the
// pop-up windows and their tour stops.
class GiftsFeature {
public:
    static void Start();

private:
    static void installActivityModels();
    static void addTourStops();
};
