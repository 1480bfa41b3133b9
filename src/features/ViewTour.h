#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The screenshot tour: every built window and screen, opened once on the sample player after the
// main job's battle with the parameters its usual opener gives, so that all of the client can be
// looked at. A feature adds its stops when its layer starts.
class ViewTour {
public:
    struct Stop {
        int id = 0;             // the window or screen id of the shell's registry
        std::string className;  // the picture is named "<id>_<className>"
        std::function<void()> open;
        // Closes what `open` showed; empty: the window of `id` is hidden.
        std::function<void()> close;
        // Frames the view is given to load and lay out before its picture.
        int frames = 10;
    };
    static void Add(Stop stop);
    // A window opens once its view has loaded, a few frames on at its first opening: what a stop
    // does with the open window waits as long.
    static void WhenOpen(std::function<void()> then);
    // The pictures are taken a few frames after opening: a window that grows in is shown grown.
    static void Grown(int windowId);
    // Taps the button at `path` in the open window `windowId`, as a player reaches what it opens;
    // false when the window or its button is not there.
    static bool Tap(int windowId, std::string_view path);
    static const std::vector<Stop>& Stops();
    // The windows open now, to hand to `Close` after the stop's opening.
    static std::vector<int> OpenWindows();
    // A stop's own close takes down what it added (a tip, a menu); the windows it opened (those not
    // in `windowsBefore`) go in any case, so that none stands over a later stop.
    static void Close(const Stop& stop, const std::vector<int>& windowsBefore);
    // A close that asks the server something says so here. `Settle`, run by the tour after each
    // close, then gives `frame` until the answer is in and closes what the answer opened (those
    // not in `windowsBefore`, loading or open), so the next stop meets neither, however long the
    // server takes; after any other close it does nothing.
    static void AwaitAnswer() { awaitingAnswer() = true; }
    static void Settle(const std::function<void()>& frame, const std::vector<int>& windowsBefore);
    // A purse short of what a stop's dialog says is lacking: the player holds `amount` of the
    // resource for the stop, the HUD showing it, until `ReturnPurse` (the stop's close) gives the
    // amounts back.
    enum class Purse { Gems, Food };
    static void LendPurse(Purse what, std::int64_t amount);
    static void ReturnPurse();
    static void Clear();  // tests

private:
    static std::vector<Stop>& stops();
    static bool& awaitingAnswer();
};
