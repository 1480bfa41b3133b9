#pragma once
// What the client shows: nothing in the headless default; with --window a window a person can
// click through; with --screenshot DIR a PNG of every screen and window the run passes through,
// named by its id (the battle result window once its reveal has shown every row), and the battle
// screen at its first turn and at its end. Both load the placeholder art and set texts in the font first.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FramePacer.h"
#include "TouchSweep.h"
#include "TourCheck.h"
#include "engine/GameWindow.h"
#include "features/ViewTour.h"
#include "net/MsgHandler.h"

class ClientClock;

class ClientScreen {
public:
    struct Options {
        bool window = false;
        std::string screenshotDir;
        // After the run: every stop of the screenshot tour, opened, pictured and closed in turn.
        bool tour = false;
        // With the tour: every control of every stop tapped, and each stop left by its back path.
        bool touch = false;
        bool any() const { return window || !screenshotDir.empty(); }
    };

    // False, with the reason on stderr, when the window or the folder cannot be had.
    bool Start(const Options& options, const std::string& dataDir);
    // Once a frame after the frame ran: the window's input and picture, new windows' screenshots.
    void Frame();
    // The end of a frame: a wait until the next one is due, 60 a second (a display that syncs its
    // presents takes them at its own refresh); with `freeRunning` none, and at the window only the
    // picture keeps the pace. The window's frames are all paced here; headless, the tour's and the
    // result's waits.
    bool Paces() const { return window_ != nullptr; }
    void Pace(bool freeRunning);
    // A screenshot of the screen as it stands, named `id`.
    void Capture(const std::string& id);
    // At the end of the run: lets an open battle result finish its reveal for its picture, then keeps
    // the window open until it is closed (for a person to look at the end of the run).
    void AtEnd();
    // The first half of AtEnd: the result's reveal for its picture; at the window, the result stays
    // until the player leaves it.
    void AwaitResult();
    // The screenshot tour, when asked (pictures named "<id>_<class>"). Every picture of a run with the
    // tour is checked, and what the check finds is printed under it; the tour ends with the count.
    // With the touch sweep, its taps run on `clock` turned virtual (none: on the real one).
    void Tour(ClientClock* clock = nullptr);
    std::size_t Findings() const { return findings_.size() + touchFindings_.size() + unpictured_; }
    void Stop();
    ~ClientScreen();

private:
    Options options_;
    std::unique_ptr<engine::GameWindow> window_;
    FramePacer pacer_;
    std::set<std::string> shown_;  // views active in the previous frame
    std::set<std::string> saved_;
    std::map<std::string, int> opening_;  // views first seen and not yet pictured: frames open
    // The battle's moments worth a picture: its first turn and its end.
    void listenToTheBattle(bool on);
    void onFirstTurn();
    void onFleeQuestionFrame();
    int fleeFrames_ = -1;  // frames the battle's flee question has stood; -1 before it is asked
    std::size_t unpictured_ = 0;  // views the run pictures outside the stops that it did not
    void onBattleEnd(Utils::msg_base& sent, bool isWait);
    bool listening_ = false;
    bool touring_ = false;  // the tour names its own pictures
    std::vector<engine::ChildLookups::Miss> misses_;  // since the last picture
    // The art's pictures that carry only a letter of their name, as the art generator lists them.
    std::set<std::string, std::less<>> letterTiles_;
    std::vector<TourCheck::Finding> findings_;
    std::vector<TourCheck::Finding> known_;  // found, and listed as fixed by work under way
    std::set<std::string> underComfort_;  // controls whose tap area is under the toolkits' size
    std::vector<TouchSweep::Finding> touchFindings_;
    int pacedAfterRequest_ = 0;  // the sweep's frames still to pace after a request
    int awaitedFrames_ = 0;      // the sweep's frames paced since the last request, awaiting its reply
    void onRequest(Utils::msg_base& data, bool isWait);
    void followTheGameClock(std::int64_t gameNs);
    void releaseTheWorldClock();
    std::function<float()> keptRealtime_;
    void check(const engine::DrawnSurvey& drawn, const std::string& picture);
    void touchSweep(const std::vector<ViewTour::Stop>& stops, const std::function<void(int)>& frames);
    // The result window's picture waits for its reveal: true while it is open or loading and not yet taken.
    bool resultPending() const;
    void captureRevealedResult();
};
