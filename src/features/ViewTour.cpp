/*
 * Holds the screenshot tour's list of stops and the helpers their callbacks use: delayed steps,
 * button taps, finished animations and borrowed resource amounts. The list from OpenWindows, taken
 * before a stop opens, goes to Close and then to Settle, and both hide the windows that are not in
 * it. The stops, the lent purse and the waiting flag are function-local statics, so all stops
 * share them.
 */
#include "ViewTour.h"

#include <algorithm>
#include <utility>

#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"
#include "net/WaitManager.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"

std::vector<ViewTour::Stop>& ViewTour::stops() {
    static std::vector<Stop> list;
    return list;
}

void ViewTour::Add(Stop stop) { stops().push_back(std::move(stop)); }

const std::vector<ViewTour::Stop>& ViewTour::Stops() { return stops(); }

namespace {
struct Lent {
    bool out = false;
    std::int64_t gems = 0, food = 0;
};
Lent& lent() {
    static Lent purse;
    return purse;
}
}  // namespace

void ViewTour::LendPurse(Purse what, std::int64_t amount) {
    PlayerModel& player = PlayerModel::Instance();
    Lent& purse = lent();
    // The first loan alone records the real amounts: with 500 gems, lending 10 and then 5 still
    // gives back 500. Both resources are recorded although one is changed.
    if (!purse.out) purse = {true, player.Gem, player.Food};
    (what == Purse::Gems ? player.Gem : player.Food) = amount;
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
}

void ViewTour::ReturnPurse() {
    Lent& purse = lent();
    if (!purse.out) return;
    PlayerModel& player = PlayerModel::Instance();
    player.Gem = purse.gems;
    player.Food = purse.food;
    purse.out = false;
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
}

void ViewTour::Clear() { stops().clear(); }

void ViewTour::WhenOpen(std::function<void()> then) {
    // The wait is a fixed count and no test that the window opened, so `then` has to look for the
    // window itself.
    OrbexUtil::SetFrameOut(3, [then = std::move(then)] { then(); });
}

void ViewTour::Grown(int windowId) {
    UIWindow* w = UITwoManager::GetWindow(windowId);
    if (w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
}

bool ViewTour::Tap(int windowId, std::string_view path) {
    UIWindow* w = UITwoManager::Navigator && UITwoManager::IsOpen(windowId) ? UITwoManager::GetWindow(windowId) : nullptr;
    engine::Transform* at = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
    auto* button = at ? at->gameObject().GetComponent<GameButton>() : nullptr;
    if (!button) return false;
    button->ExecuteClickEvent();
    return true;
}

std::vector<int> ViewTour::OpenWindows() {
    return UITwoManager::Navigator ? UITwoManager::Navigator->ActiveWindows() : std::vector<int>{};
}

void ViewTour::Close(const Stop& stop, const std::vector<int>& windowsBefore) {
    // Lowered before the stop's own close runs, because that close may raise it through
    // AwaitAnswer; lowered afterwards, the request would be forgotten.
    awaitingAnswer() = false;
    if (stop.close) stop.close();
    if (UITwoManager::Navigator && UITwoManager::HasWindow(stop.id) && UITwoManager::IsOpen(stop.id))
        UITwoManager::HideWindow(stop.id);
    // OpenWindows returns its own vector, so hiding windows does not disturb the loop; IsOpen is
    // asked again because hiding one window may have closed another.
    for (int id : OpenWindows())
        if (std::find(windowsBefore.begin(), windowsBefore.end(), id) == windowsBefore.end() && UITwoManager::IsOpen(id))
            UITwoManager::HideWindow(id);
}

bool& ViewTour::awaitingAnswer() {
    static bool awaiting = false;
    return awaiting;
}

void ViewTour::Settle(const std::function<void()>& frame, const std::vector<int>& windowsBefore) {
    // Reads and lowers the flag in one step, so a second call without a new AwaitAnswer returns at
    // once.
    if (!std::exchange(awaitingAnswer(), false)) return;
    // Ten seconds at the tour's pace: the request's own time-out.
    constexpr int kMostFrames = 600;
    for (int i = 0; i < kMostFrames && WaitManager::Instance().IsWaiting(); ++i) frame();
    // A window the answer asked for may still be loading; hidden now, it never opens.
    for (int id : OpenWindows())
        if (std::find(windowsBefore.begin(), windowsBefore.end(), id) == windowsBefore.end()) UITwoManager::HideWindow(id);
}
