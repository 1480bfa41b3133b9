#include "ViewTour.h"

#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"
#include "ui/UITwoManager.h"

std::vector<ViewTour::Stop>& ViewTour::stops() {
    static std::vector<Stop> list;
    return list;
}

void ViewTour::Add(Stop stop) { stops().push_back(std::move(stop)); }

const std::vector<ViewTour::Stop>& ViewTour::Stops() { return stops(); }

void ViewTour::Clear() { stops().clear(); }

void ViewTour::WhenOpen(std::function<void()> then) {
    OrbexUtil::SetFrameOut(3, [then = std::move(then)] { then(); });
}

void ViewTour::Grown(int windowId) {
    UIWindow* w = UITwoManager::GetWindow(windowId);
    if (w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
}
