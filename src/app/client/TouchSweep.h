#pragma once
// The tour's touch sweep: at each stop, every control a player can tap is tapped as a person taps
// it, and the view is left by Escape as back. A control must be what a tap at it reaches, a tap
// must answer with something a player or the server can observe, and leaving must land on a
// screen the player can go on from. Controls a view leaves without an action on purpose are
// listed, with the reason, in one table (TouchSweep.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/UiGeometry.h"
#include "TourCheck.h"
#include "features/ViewTour.h"

namespace engine {
class SceneObject;
}

class TouchSweep {
public:
    enum class Kind {
        Unreachable,  // another part takes the tap at the control's centre or over most of it
        NoAnswer,     // a tap shows, sends and changes nothing for a second
        NoWayOn,      // back does not leave the view, or leaves it on a screen with no way on
    };
    struct Finding {
        Kind kind;
        std::string view;  // the view's id, or its name when the registry has none
        std::string path;
        std::string detail;
        std::string Line() const;
        bool operator==(const Finding&) const = default;
    };
    // A control that has no action in the state the tour shows it, and why.
    struct Exception {
        std::string_view view;
        std::string_view path;
        std::string_view reason;
    };
    static std::span<const Exception> Exceptions();
    // A finding whose fix is under way elsewhere, and whose: it is printed and not counted. One the
    // whole sweep no longer finds counts as a finding, so that the list only shrinks.
    struct KnownFinding {
        Kind kind;
        std::string_view view;
        std::string_view path;
        std::string_view reason;
        // False for a finding some runs make and others not (a state earlier taps leave): it is
        // never stale.
        bool everyRun = true;
        // A path ending in '/' stands for every control below it.
        bool Matches(const Finding& f) const;
    };
    static std::span<const KnownFinding> KnownList();
    static bool Known(const Finding& f);
    // The entries of `listed` that every run finds and none of `found` matches.
    static std::vector<KnownFinding> Stale(const std::vector<Finding>& found, std::span<const KnownFinding> listed = KnownList());
    static const char* KindName(Kind kind);
    // Every control a player can tap now, with the tap area its parts give it; one scrolled away or
    // parked off the screen is left out, as the sweep leaves it.
    static std::vector<TourCheck::TapTarget> TapTargets();
    // The views of windows and screens active now, by their templates' names.
    static std::set<std::string> OpenViews();
    // No screen or window is loading or being prepared, and no fade covers a switch.
    static bool Settled();

    // How the sweep drives one stop.
    struct Stop {
        // The stop's own views as they stand now (a reopening may make them anew).
        std::function<std::vector<engine::SceneObject*>()> views;
        std::function<void(int frames)> frames;
        // Back to the stop as freshly opened, after a tap that led elsewhere.
        std::function<void()> reopen;
        // Closes what a tap opened over the stop (a tip, a dialog, another window); empty: reopen.
        std::function<void()> dismiss;
        // Whether what the stop shows has finished loading and fading in; empty: Settled().
        std::function<bool()> settled;
        std::function<std::string(const std::string& viewName)> viewId;
        // Whether a view's registry row draws a shade that blocks what lies beneath it.
        std::function<bool(const std::string& viewName)> modal;
        // The root screen is not left: back there quits the game.
        bool root = false;
        // Whether Escape is back here: not for a window that only its own controls may close.
        bool escapeLeaves = true;
    };

    explicit TouchSweep(std::span<const Exception> exceptions = Exceptions());
    ~TouchSweep();
    TouchSweep(const TouchSweep&) = delete;
    TouchSweep& operator=(const TouchSweep&) = delete;

    // One stop of the screenshot tour, opened as the tour opened it (`windowsBefore` were open
    // before), driven by `frames`.
    std::vector<Finding> TourStop(const ViewTour::Stop& stop, const std::vector<int>& windowsBefore,
                                  const std::function<void(int frames)>& frames,
                                  const std::function<std::string(const std::string& viewName)>& viewId);
    // The controls the immediate-mode overlays draw at a stop, each tapped on the stop as freshly
    // opened: a tap must change what the overlays draw, the log or the clipboard.
    std::vector<Finding> OverlayStop(const ViewTour::Stop& stop, const std::vector<int>& windowsBefore,
                                     const std::function<void(int frames)>& frames);
    // Back on the screen a stop or the tour started on, as a player comes back to it.
    static void ReturnTo(int screen, const std::function<void(int frames)>& frames);
    // The findings of one stop; a control is tapped at the first stop that shows it reachable.
    std::vector<Finding> Sweep(const Stop& stop);
    int tapped() const { return tapped_; }

private:
    struct Control;
    struct Observed;
    struct Tapped {
        bool answered = false;
        bool changedViews = false;  // a view opened or closed: the stop is opened afresh
    };
    struct Reach {
        bool centre = false;  // a tap at the centre reaches the control
        std::string missed;   // what takes the tap instead, at the centre or over most of it
        engine::Vector2 at;   // where a tap reaches it: its centre, or for a backdrop a point beside what it carries
        engine::SceneObject* cover = nullptr;  // the control another's tap at its centre goes to
    };
    std::vector<Control> controls(const Stop& stop) const;
    Reach reach(const Stop& stop, const Control& c);
    Tapped tap(const Stop& stop, const Control& c, engine::Vector2 at);
    void leave(const Stop& stop, bool closedByTap, std::vector<Finding>& out);
    static void settle(const Stop& stop);
    static bool ownShown(const Stop& stop);
    static bool wayOn();
    static bool wayOnWithin(const Stop& stop);
    static bool Shade(const Stop& stop, const engine::SceneObject& hit, const std::string& beneath);
    static bool setAside(const Stop& stop, const Control& c, const engine::SceneObject& hit);
    static std::string Named(const engine::SceneObject& o);
    bool walks(const engine::SceneObject& control, const engine::SceneObject& cover) const;
    bool listed(const std::string& view, const std::string& path) const;
    void add(std::vector<Finding>& out, Kind kind, const std::string& view, const std::string& path, std::string detail);

    std::span<const Exception> exceptions_;
    std::set<std::string> done_;  // "view path" of the controls tapped
    std::set<std::string> reported_;
    // The parts of the stop seen to move between two frames in which nothing was tapped.
    std::map<const engine::SceneObject*, engine::WeakRef<engine::SceneObject>> walkers_;
    std::uint64_t sends_ = 0;
    int tapped_ = 0;
};
