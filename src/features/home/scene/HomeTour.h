#pragma once

// The home screen's stops of the screenshot tour: its initial view, zoomed in and out, panned to
// the locked areas, and with a building under upgrade showing its count-down bar.
namespace HomeTour {
void AddStops();
// The view the home screen opens at, for stops that moved the map.
void InitialView();
}
