#pragma once
// The screenshot tour's check of a picture: what the windows' code looked up in their templates and
// what the renderer drew, read for the faults a player sees broken. Each finding names the view, the
// child path below it and the numbers that show the fault.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ChildLookups.h"
#include "engine/DrawnSurvey.h"
#include "engine/Gui.h"

namespace engine {
class SceneObject;
}

class TourCheck {
public:
    enum class Kind {
        MissingChild,  // a path the code looks up and the template lacks
        TextNotDrawn,  // a line left out, cut by a mask, off the screen, or set at no size
        NoLanguageRow,  // a key shown as itself
        NoSprite,      // a flat square where a picture belongs
        TextsOverlap,  // two texts of one view drawn over each other
        RawMarkup,     // a tag the text layout does not know, shown as its characters
        Covered,       // a text or a picture hidden in part under something drawn after it
        Outside,       // a part drawn past the row, cell or panel that frames it, or its layout group
        TooSmall,      // a text too small to read on the phone's screen
        AllBlank,      // a tip, dialog or panel shown with every text empty
        RunTogether,   // two texts, or a text and a button or badge, too close along their line to read apart
        ArtMissing,    // a flat fill of colour where the name asks for a picture: an icon, a flag, a figure
        Contrast,      // a text, an icon or a mark too close in luminance to what it lies on to read
        TouchTarget,   // a control whose tap area is smaller than a fingertip, or lies mostly under another's
        NoScroll,      // a list named a scroll view with nothing to scroll it: its rows run past its area
        LetterTile,    // a placeholder that shows only a letter or digit of its name where a picture of its thing belongs
    };
    struct Finding {
        Kind kind;
        std::string view;  // the view's id, or its name when the registry has none
        std::string path;  // below the view, copies named as their templates
        std::string detail;
        std::string Line() const;  // "1124 Text_Team: font 26, line 31, box 30"
        bool operator==(const Finding&) const = default;
    };
    struct Scene {
        const engine::DrawnSurvey& drawn;
        const std::vector<engine::ChildLookups::Miss>& misses;
        std::function<bool(std::string_view key)> hasLanguageRow;
        // The registry's id of a view named as its template; empty for none.
        std::function<std::string(const std::string& viewName)> viewId;
        // A sprite the art draws as a letter tile; none when not given.
        std::function<bool(std::string_view spriteName)> letterTile = {};
        // Whether a part lies on the scene the player pans (a screen's map or town): what the HUD
        // hides there the player drags clear. None when not given.
        std::function<bool(const engine::SceneObject& part)> panned = {};
    };

    static std::vector<Finding> Check(const Scene& scene);

    // A control a player can tap as the hit test finds it: where its taps land (the parts that pass
    // their taps to it), as laid out and as the masks and the screen leave it.
    struct TapTarget {
        const engine::SceneObject* object = nullptr;
        engine::Rect area;
        engine::Rect shown;
        // A modal blocker or a backdrop: it takes the taps beside a window's panel, beneath what
        // the panel carries.
        bool blocker = false;
    };
    struct Touch {
        std::vector<TapTarget> targets;
        std::function<std::string(const std::string& viewName)> viewId;
    };
    struct TouchResult {
        std::vector<Finding> findings;
        // "view path" of each control whose tap area is under the comfortable size in either direction.
        std::vector<std::string> underComfort;
    };
    // Controls a fingertip cannot be sure to hit: a tap area under 84 px (32 dp on the 1080 x 1920
    // screen read at 420 dpi) either way, or one another control lies over by more than half.
    static TouchResult CheckTouch(const Touch& touch);
    // A control sized under a fingertip on purpose, and why.
    struct SmallTarget {
        std::string_view view;
        std::string_view path;
        std::string_view reason;
    };
    static std::span<const SmallTarget> SmallTargets();
    // The overlays of the immediate-mode pass in the picture `view`, `width` x `height` pixels: a
    // text its part cannot hold, a part past the screen's edge, two controls' texts over each other.
    // Parts a scroll view cuts are read as far as it shows them.
    static std::vector<Finding> CheckGui(const std::vector<engine::GuiElement>& painted, const std::string& view, float width, float height);
    static const char* KindName(Kind kind);
    // A finding whose fix is under way in other work, listed until that work lands; the tour
    // reports these apart and does not fail on them. A path ending in "/" stands for all below it.
    struct KnownFinding {
        Kind kind;
        std::string_view view;
        std::string_view path;
        std::string_view by;  // the work that removes it
        // A figure that moves in and out of view, or a mark placed anew each run: a tour that never
        // meets it is no sign it was mended.
        bool mayBeAway = false;
        bool Matches(const Finding& finding) const;
    };
    static std::span<const KnownFinding> KnownList();
    static bool Known(const Finding& finding);
    // The listed entries that match none of `found`: a fault fixed with its entry left behind, which
    // would excuse the fault if it came back.
    static std::vector<KnownFinding> Stale(std::span<const KnownFinding> listed, const std::vector<Finding>& found);

    // Rows added, for one picture, to each list of the views on the screen whose layout group lays
    // out copies of one row, until they run past its area: copies of its last row. A list that
    // cannot scroll or grow then shows its rows past its area, as many requests, rewards or
    // messages would lay them. A list whose rows stand as its code places them, or whose count is
    // fixed, is left as it is. `Unfill` takes the rows out again.
    static std::vector<engine::SceneObject*> Overfill(const std::function<std::string(const std::string& viewName)>& viewId);
    static void Unfill(std::vector<engine::SceneObject*>& rows);

    // A view of a window or a screen is an object named as its template ("Window_…", "Screen_…",
    // "…Tips", and the start and login windows' "…Window"), or a copy of it carrying "(Clone)";
    // its template's name is its id. Empty for any other object.
    static std::string ViewName(const std::string& objectName);
    // The view that names an object (its template's name) and the object's path below it, as
    // findings name them.
    static std::pair<std::string, std::string> Place(const engine::SceneObject& object);
    // Part of a panel the player unfolds over the screen on purpose and folds at the next tap.
    static bool OpenedOver(const engine::SceneObject& object);
};
