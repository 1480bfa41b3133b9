#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"

namespace engine {
namespace {

using testing::UiTest;

// Records the presses or the drags its object receives.
class PressLog : public Copyable<PressLog>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit PressLog(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(gameObject().name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(gameObject().name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { log_->push_back(gameObject().name() + ".click"); }

private:
    std::vector<std::string>* log_;
};

class DragLog : public Copyable<DragLog>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragLog(std::vector<std::string>& log) : log_(&log) {}
    void OnBeginDrag(PointerEventData&) override { log_->push_back(gameObject().name() + ".begin"); }
    void OnDrag(PointerEventData&) override { log_->push_back(gameObject().name() + ".drag"); }
    void OnEndDrag(PointerEventData&) override { log_->push_back(gameObject().name() + ".end"); }

private:
    std::vector<std::string>* log_;
};

class EventSystemTest : public UiTest {
public:
    // Two 200 x 200 buttons overlapping on (50..150, -100..100) around the canvas centre.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        lower = AddButton("Lower", canvas, {0, 0});
        upper = AddButton("Upper", canvas, {100, 0});
    }
    Button* AddButton(const char* name, SceneObject* parent, Vector2 center) {
        RectTransform* rt = MakeRect(name, parent, center, {200, 200});
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<Button>();
        b->onClick.AddListener([this, name = std::string(name)] { clicks.push_back(name); });
        return b;
    }
    void Click(Vector2 screen) {
        EventSystem& es = EventSystem::current();
        es.PointerDown(screen);
        es.PointerUp(screen);
    }

    SceneObject* canvas = nullptr;
    Button* lower = nullptr;
    Button* upper = nullptr;
    std::vector<std::string> clicks;
    const Vector2 overlap{500 + 100, 500};  // screen point inside both
};

TEST_F(EventSystemTest, ClickOnOverlappingRectsReachesTheTopmost) {
    Click(overlap);
    Click({500 - 80, 500});  // only the lower one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower"}));
    auto hits = EventSystem::current().RaycastAll(overlap);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &upper->gameObject());
}

TEST_F(EventSystemTest, WhatLetsAClickThroughAndWhatStopsIt) {
    struct Case {
        const char* what;
        std::function<void(EventSystemTest&)> arrange;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"a canvas group that blocks no rays lets it through",
         [](EventSystemTest& t) { t.upper->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, {"Lower"}},
        {"a non-interactable button still covers the one below",
         [](EventSystemTest& t) { t.upper->set_interactable(false); }, {}},
        {"a group that is not interactable disables the button but still blocks",
         [](EventSystemTest& t) { t.upper->gameObject().AddComponent<CanvasGroup>()->interactable = false; }, {}},
        {"a graphic that is no raycast target is not hit",
         [](EventSystemTest& t) { t.upper->GetComponent<Image>()->raycastTarget = false; }, {"Lower"}},
        {"an inactive object is not hit",
         [](EventSystemTest& t) { t.upper->gameObject().SetActive(false); }, {"Lower"}},
        {"a canvas sorted above draws the lower one on top",
         [](EventSystemTest& t) {
             auto* c = t.lower->gameObject().AddComponent<Canvas>();
             c->SetOverrideSorting(true);
             c->SetSortingOrder(10);
         },
         {"Lower"}},
        {"a mask clips the part outside it",
         [](EventSystemTest& t) {
             RectTransform* mask = t.MakeRect("Mask", t.canvas, {0, 0}, {300, 300});  // x 350..650 on screen
             mask->gameObject().AddComponent<RectMask2D>();
             t.upper->gameObject().SetParent(&mask->gameObject(), true);
             mask->SetSizeDelta({100, 300});  // now 450..550: the overlap point at 600 is outside
         },
         {"Lower"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loop.DestroyAll();
        clicks.clear();
        SetUp();
        c.arrange(*this);
        Click(overlap);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// A control drawn smaller than a fingertip (84 px at the screen's 420 dpi) takes the taps beside its
// art on what takes none, as far as its reach and no further than halfway to another's.
TEST_F(EventSystemTest, ASmallControlTakesTapsBesideItsArtUpToAFingertip) {
    // A plain panel below the two buttons, and two 40 x 40 buttons on it 60 px apart, centred at
    // screen x 200 and 260, y 200.
    RectTransform* panel = MakeRect("Panel", canvas, {-270, -300}, {300, 200});
    panel->gameObject().AddComponent<Image>();
    const auto small = [this](const char* name, Vector2 at) {
        RectTransform* rt = MakeRect(name, canvas, at, {40, 40});
        rt->gameObject().AddComponent<Image>();
        rt->gameObject().AddComponent<Button>()->onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
        return rt;
    };
    small("Minus", {-300, -300});
    small("Plus", {-240, -300});
    small("Near", {-130, 0});  // at screen x 370, its reach over the lower button's edge
    const struct {
        const char* what;
        Vector2 at;
        const char* click;  // empty: none
    } cases[] = {
        {"on its art", {200, 200}, "Minus"},
        {"beside its art within its reach", {200, 236}, "Minus"},
        {"past its reach", {200, 250}, ""},
        {"between two, nearer the first", {228, 200}, "Minus"},
        {"between two, nearer the second", {232, 200}, "Plus"},
        {"on a larger control's art within a small one's reach", {410, 500}, "Lower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Click(c.at);
        EXPECT_EQ(clicks, *c.click ? std::vector<std::string>{c.click} : std::vector<std::string>{});
    }
    // A panel drawn over a small control leaves it no reach beside its art.
    small("Hidden", {-300, 0});
    RectTransform* over = MakeRect("Over", canvas, {-200, 0}, {160, 200});
    over->gameObject().AddComponent<Image>();
    clicks.clear();
    Click({236, 500});
    EXPECT_TRUE(clicks.empty());
}

// A list row scrolled just past its clip lies within a fingertip of taps inside the clip: what the
// clip hides takes none of them, whether a mask or a clip area holds it.
TEST_F(EventSystemTest, ASmallControlPastItsClipTakesNoTapsBesideIt) {
    for (const bool mask : {true, false}) {
        SCOPED_TRACE(mask ? "RectMask2D" : "ClipTo");
        loop.DestroyAll();
        clicks.clear();
        SetUp();
        // The clip covers screen x 100..300, y 700..900.
        RectTransform* holder = MakeRect("Holder", canvas, {-300, 300}, {200, 200});
        if (mask) {
            holder->gameObject().AddComponent<RectMask2D>();
        } else {
            RectTransform* area = MakeRect("Area", canvas, {-300, 300}, {200, 200});
            holder->gameObject().AddComponent<ClipTo>()->set_area(area);
        }
        const auto small = [this, holder](const char* name, Vector2 at) {
            RectTransform* rt = MakeRect(name, &holder->gameObject(), at, {40, 40});
            rt->gameObject().AddComponent<Image>();
            rt->gameObject().AddComponent<Button>()->onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
        };
        small("Past", {0, -122});    // art y 658..698, wholly below the clip
        small("Shown", {-60, -75});  // art y 705..745, inside it
        Click({200, 710});
        EXPECT_TRUE(clicks.empty());
        Click({140, 760});
        EXPECT_EQ(clicks, std::vector<std::string>{"Shown"});
    }
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
    std::vector<std::string> log;
    // A list that drags, holding an item that is pressed and clicked.
    RectTransform* list = MakeRect("List", canvas, {-300, 0}, {300, 300});
    list->gameObject().AddComponent<Image>();
    list->gameObject().AddComponent<DragLog>(log);
    RectTransform* item = MakeRect("Item", &list->gameObject(), {0, 0}, {100, 100});
    item->gameObject().AddComponent<Image>();
    item->gameObject().AddComponent<PressLog>(log);
    EventSystem& es = EventSystem::current();
    ASSERT_EQ(es.pixelDragThreshold, 10);
    const Vector2 press{200, 500};

    es.PointerDown(press);
    es.PointerMove({209, 500});
    es.PointerUp({209, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"Item.down", "Item.up", "Item.click"}));

    log.clear();
    es.PointerDown(press);
    es.PointerMove({210, 500});
    es.PointerMove({230, 500});
    es.PointerUp({230, 500});
    // The drag goes to the list; the item's press is cancelled, so no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Item.down", "List.begin", "Item.up", "List.drag", "List.drag", "List.end"}));
}

TEST_F(EventSystemTest, InjectedMouseAndTouchAreProcessedInTheFrame) {
    Input::PressMouse(0, overlap);
    Frame();
    Input::ReleaseMouse(0, overlap);
    Frame();
    Input::BeginTouch(3, {420, 500});
    Frame();
    Input::EndTouch(3, {420, 500});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower"}));
}

TEST_F(EventSystemTest, EscapeIsDownForOneFrame) {
    Input::PressKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
}  // namespace engine
