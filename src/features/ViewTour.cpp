#include "ViewTour.h"

std::vector<ViewTour::Stop>& ViewTour::stops() {
    static std::vector<Stop> list;
    return list;
}

void ViewTour::Add(Stop stop) { stops().push_back(std::move(stop)); }

const std::vector<ViewTour::Stop>& ViewTour::Stops() { return stops(); }

void ViewTour::Clear() { stops().clear(); }
