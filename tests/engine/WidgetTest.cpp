/*
 * Builds small widget trees in code, or for the drop-down from a JSON template, drives them as a
 * game would, and checks the geometry, values and events that come out. Layout tests either force
 * a rebuild or run a frame before reading rectangles, because placement is computed then and not
 * when a property is set. Pointer tests go through the shared current EventSystem with screen
 * points, so hit order and drag routing are tested along with the widget. Listeners append to
 * local vectors, which lets a test check how often and in what order events fired as well as the
 * final state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Dropdown.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"

namespace engine {
namespace {

// Adds nothing to its base and only gives the tests their suite name. GoogleTest constructs a
// fresh fixture for each test, so fixture members carry nothing from one test to the next.
class WidgetTest : public testing::UiTest {};

TEST_F(WidgetTest, LayoutGroupsPlaceChildrenAndTheFitterSizesToThem) {
    SceneObject* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas, {0, 0}, {300, 50});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding = {5, 5, 0, 0};
    h->childForceExpandWidth = false;
    // With width control and expansion both off, the cells keep their 40, 60 and 80, which the
    // sums below rely on.
    h->childControlWidth = false;
    std::vector<RectTransform*> cells;
    for (float w : {40.0f, 60.0f, 80.0f}) cells.push_back(MakeRect("Cell", &row->gameObject(), {0, 0}, {w, 20}));
    auto* fitter = row->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 5 + 40 + 10 + 60 + 10 + 80 + 5
    EXPECT_EQ(row->rect().width, 210);
    // Positions are measured from the middle of the row, so its left edge is at minus half the
    // fitted width: 210 / 2 = 105. The first cell then starts after the left padding of 5.
    EXPECT_EQ(cells[0]->rectInParentSpace().xMin(), -105 + 5);
    EXPECT_EQ(cells[1]->rectInParentSpace().xMin(), -105 + 55);
    // Everything before the third cell adds up to 5 + 40 + 10 + 60 + 10 = 125.
    EXPECT_EQ(cells[2]->rectInParentSpace().xMin(), -105 + 125);
    EXPECT_EQ(cells[2]->rect().height, 50);  // heights are controlled and expanded

    RectTransform* grid = MakeRect("Grid", canvas, {0, 0}, {250, 400});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    std::vector<RectTransform*> items;
    // The items start at 1 by 1, so the 100 by 50 expected below can only come from the grid's
    // cell size.
    for (int i = 0; i < 5; ++i) items.push_back(MakeRect("Item", &grid->gameObject(), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // Two columns fit in 250; items run left to right from the top-left corner.
    EXPECT_EQ(items[1]->rectInParentSpace(), (Rect{-125 + 110, 200 - 50, 100, 50}));
    // The fifth item is alone in the third line. Its lower edge lies three cells and two gaps
    // below the top: 3 * 50 + 2 * 5 = 160. A third column would have needed 320 of the 250
    // available.
    EXPECT_EQ(items[4]->rectInParentSpace(), (Rect{-125, 200 - 160, 100, 50}));
}

// Content that outgrows its holder is drawn smaller as a whole, inside the area the holder first
// stands in, and content that fits stands at the holder's own size and scale again.
TEST_F(WidgetTest, AScaleFitterKeepsWhatItsHolderLaysOutInsideTheHoldersFirstArea) {
    SceneObject* canvas = MakeCanvas();
    // Turns a rectangle's world corners into an upright box, using the lower left and upper right
    // ones. World space includes the holder's scale, so boxes taken before and after a fit can be
    // compared directly.
    const auto box = [](const RectTransform& r) {
        const auto c = r.GetWorldCorners();  // lower left .. lower right
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    // Checks that each child of the holder lies within the area and that no two children overlap.
    // The rounding allowance works in favour of passing in both checks: a child may stick out by a
    // thousandth, and neighbours that merely touch do not count as overlapping.
    const auto expectInside = [&box](RectTransform& holder, const Rect& area, const std::string& what) {
        constexpr float kRounding = 1e-3f;
        for (int i = 0; i < holder.childCount(); ++i) {
            const Rect a = box(dynamic_cast<RectTransform&>(*holder.GetChild(i)));
            EXPECT_TRUE(a.xMin() >= area.xMin() - kRounding && a.yMin() >= area.yMin() - kRounding &&
                        a.xMax() <= area.xMax() + kRounding && a.yMax() <= area.yMax() + kRounding)
                << what << " child " << i;
            // Comparing only with earlier children visits each pair once. Two boxes overlap only
            // if they do so on both axes, hence the four conditions joined together.
            for (int k = 0; k < i; ++k) {
                const Rect b = box(dynamic_cast<RectTransform&>(*holder.GetChild(k)));
                EXPECT_FALSE(a.xMin() < b.xMax() - kRounding && b.xMin() < a.xMax() - kRounding && a.yMin() < b.yMax() - kRounding &&
                             b.yMin() < a.yMax() - kRounding)
                    << what << " children " << k << " and " << i << " overlap";
            }
        }
    };
    RectTransform* grid = MakeRect("Grid", canvas, {0, 0}, {250, 330});
    // A starting scale other than 1 shows that the fit multiplies the holder's own scale instead
    // of replacing it.
    grid->SetLocalScale({0.72f, 0.72f, 1});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {120, 160};
    g->spacing = {6, 6};
    g->childAlignment = TextAnchor::MiddleCenter;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    auto* fitter = grid->gameObject().AddComponent<ContentScaleFitter>();
    // Taken before the first rebuild, since the fitter may change the holder's size and scale from
    // then on.
    const Rect area = box(*grid);
    struct Case {
        int cells;
        float fit;
    };
    // Four lines of cells and their spacing stand 658 high in a room of 330.
    for (const Case c : {Case{4, 1}, Case{7, 330.0f / 658.0f}, Case{1, 1}}) {
        // The two loops below add or remove cells at the end until the count matches, so one grid
        // goes from 4 to 7 to 1. Keeping the same grid is the point: the last case passes only if
        // the shrinking done for seven cells is undone.
        const std::string what = std::to_string(c.cells) + " cells";
        while (grid->childCount() < c.cells) MakeRect("Cell", &grid->gameObject(), {0, 0}, {1, 1});
        while (grid->childCount() > c.cells) Object::DestroyImmediate(&grid->GetChild(grid->childCount() - 1)->gameObject());
        LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
        // Four cells make two lines, 2 * 160 + 6 = 326, which fits in 330 and leaves the fit at 1.
        // Seven make four lines, 4 * 160 + 3 * 6 = 658, so the fit is 330 / 658, about 0.50, and
        // the grid's scale about 0.36.
        EXPECT_FLOAT_EQ(fitter->fitScale(), c.fit) << what;
        EXPECT_FLOAT_EQ(grid->localScale().x, 0.72f * c.fit) << what;
        EXPECT_FLOAT_EQ(grid->localScale().y, 0.72f * c.fit) << what;
        // Cells keep their laid-out size in every case; the shrinking is in the holder's scale
        // alone.
        EXPECT_EQ(dynamic_cast<RectTransform&>(*grid->GetChild(0)).rect().size(), (Vector2{120, 160})) << what;
        // The size is compared only when nothing was shrunk, because a fit below 1 may also resize
        // the holder.
        if (c.fit == 1) {
            EXPECT_EQ(grid->rect().size(), (Vector2{250, 330})) << what;
        }
        expectInside(*grid, area, what);
    }

    // Rows wider than their column: the fit widens the column, and the rows are placed across it
    // again at that width.
    RectTransform* column = MakeRect("Column", canvas, {0, 0}, {100, 100});
    auto* v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childAlignment = TextAnchor::UpperCenter;
    // Without control or expansion the rows stay 200 by 40, twice as wide as the column.
    v->childControlWidth = v->childControlHeight = v->childForceExpandWidth = v->childForceExpandHeight = false;
    for (int i = 0; i < 2; ++i) MakeRect("Row", &column->gameObject(), {0, 0}, {200, 40});
    column->gameObject().AddComponent<ContentScaleFitter>();
    const Rect room = box(*column);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // Width decides here: 100 / 200 = 0.5. The two rows stand 80 high and would have fitted in 100
    // unscaled.
    EXPECT_FLOAT_EQ(column->localScale().x, 0.5f);
    expectInside(*column, room, "two wide rows");
}

// Rows without a graphic of their own, so only their coming and going can
// tell the group.
TEST_F(WidgetTest, ShowingOrHidingARowReplacesItsSiblingsAtTheNextFrame) {
    SceneObject* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", canvas, {0, 0}, {100, 300});
    auto* v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->childControlHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(MakeRect("Row", &column->gameObject(), {0, 0}, {100, 40}));
    // Hidden before the first frame, so the starting layout already has to close the gap where
    // this row would stand.
    rows[1]->gameObject().SetActive(false);
    Frame();
    auto top = [](RectTransform* r) { return r->rectInParentSpace().yMax(); };
    // The column is 300 high, so its top is at 150, and with the middle row hidden the third comes
    // directly after the first. This is an ASSERT because the later steps mean nothing if the
    // starting layout is wrong.
    ASSERT_EQ(top(rows[2]), 150 - 40);

    rows[1]->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(top(rows[1]), 150 - 40);
    EXPECT_EQ(top(rows[2]), 150 - 80);

    rows[0]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(top(rows[1]), 150);
    EXPECT_EQ(top(rows[2]), 150 - 40);
}

TEST_F(WidgetTest, InputFieldValidatesEachCharacter) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Each input contains characters its type must refuse or change. A minus counts only at the
    // start, a number takes one decimal point, and an address takes one @ and no two dots in a
    // row. A name gets capitals at the start of its words and a double space becomes one, so it is
    // altered as well as filtered.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3", "-123"},
        {InputField::ContentType::DecimalNumber, "3.1.4", "3.14"},
        {InputField::ContentType::Alphanumeric, "ab_1 é", "ab1"},
        {InputField::ContentType::Name, "john  smith", "John Smith"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Standard, "名字 ok", "名字 ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = SceneObject::Create("Input")->AddComponent<InputField>();
        field->set_contentType(c.type);
        field->SimulateTyping(c.typed);
        EXPECT_EQ(field->text(), c.kept);
    }
    auto* field = SceneObject::Create("Input")->AddComponent<InputField>();
    field->characterLimit = 3;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    // Returning 0 drops the character; any other return value is what gets entered.
    field->onValidateInput = [](const std::string&, int, char32_t ch) -> char32_t { return ch == 'x' ? 0 : ch; };
    // The x is refused and does not use up the limit of 3, so a, b and c are kept and d is one too
    // many. Neither x nor d reports a change, which leaves three notifications for five typed
    // characters.
    field->SimulateTyping("axbcd");
    field->SimulateSubmit();
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndSliderClampsAndSnaps) {
    auto* group = SceneObject::Create("Tabs")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto* t = SceneObject::Create("Tab" + std::to_string(i))->AddComponent<Toggle>();
        t->set_group(group);
        // The index is captured by value because the listener runs after the loop variable is
        // gone.
        t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    tabs[0]->set_isOn(true);
    // Switching the third tab on makes the group switch the first one off, and the "0-" is heard
    // before the "2+".
    tabs[2]->set_isOn(true);
    tabs[2]->set_isOn(false);  // the last one on stays on
    EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs[2]}));

    auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
    slider->set_maxValue(10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // Whole numbers round 3.6 to 4, and 12 is clamped to the maximum of 10. Setting 10 after that
    // changes nothing and is not reported, so three calls give two events.
    slider->set_value(3.6f);
    slider->set_value(12);
    slider->set_value(10);
    EXPECT_EQ(values, (std::vector<float>{4, 10}));
    EXPECT_EQ(slider->normalizedValue(), 1.0f);
}

// A drop-down of three servers whose list opens below it, over a button that stands there.
constexpr const char* kServers = R"({"name": "Server", "components": [
  {"type": "RectTransform", "sizeDelta": [300, 60]}, {"type": "Image"},
  {"type": "Dropdown", "options": ["Alpha", "Beta", "Gamma"], "value": 1, "captionText": "Label", "template": "Template",
   "itemText": "Template/Item/Label"}], "children": [
  {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                   {"type": "Text"}]},
  {"name": "Template", "active": false, "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1], "sizeDelta": [300, 50]},
    {"type": "Image"}], "children": [
    {"name": "Item", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [300, 50]},
      {"type": "Image"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "Text"}]}]}]}]})";

// Averages opposite corners instead of reading the position, which would be off centre for
// rectangles whose pivot is at an edge, such as the list items. The object must have a
// RectTransform, or the reference cast throws.
Vector2 CentreOnScreen(const SceneObject& o) {
    const auto c = dynamic_cast<const RectTransform&>(o.transform()).GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Press and release at the same point with no move between them, so that it counts as a tap and
// not a drag.
void TapScreen(Vector2 at) {
    EventSystem::current().PointerDown(at);
    EventSystem::current().PointerUp(at);
}

TEST_F(WidgetTest, ADropdownOpensItsListOverWhatLiesBelowAndATapOnAnOptionChoosesItOnce) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* server = ViewTemplate::FromText(kServers, "servers")->Instantiate(canvas);
    auto* dropdown = server->GetComponent<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    const Text& caption = *server->transform().Find("Label")->GetComponent<Text>();
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption.text(), "Beta");
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&heard](int v) { heard.push_back(v); });
    // Drawn after the drop-down, where its third option will lie.
    RectTransform* cover = MakeRect("Cover", canvas, {0, -30 - 125}, {300, 50});
    cover->gameObject().AddComponent<Image>();
    int coverTaps = 0;
    cover->gameObject().AddComponent<Button>()->onClick.AddListener([&coverTaps] { ++coverTaps; });

    TapScreen(CentreOnScreen(*server));
    ASSERT_TRUE(dropdown->IsExpanded());
    Transform* list = server->transform().Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Find("Item 2"), nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(list->Find("Item " + std::to_string(i) + "/Label")->GetComponent<Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Kept as a plain point because the list is gone after the choice, while the same spot is
    // tapped again later. The drop-down's lower edge is 30 below the centre, and the third
    // option's middle is 50 + 50 + 25 = 125 further down.
    const Vector2 third = CentreOnScreen(list->Find("Item 2")->gameObject());
    // Without this match, a cover that heard no tap would prove nothing about the list lying over
    // it.
    EXPECT_EQ(third, CentreOnScreen(cover->gameObject()));
    EXPECT_FALSE(server->transform().Find("Template")->gameObject().activeSelf());

    TapScreen(third);
    EXPECT_EQ(coverTaps, 0);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(server->transform().Find("Dropdown List"), nullptr);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption.text(), "Gamma");
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // A second tap on the drop-down closes its list and chooses nothing.
    TapScreen(CentreOnScreen(*server));
    TapScreen(CentreOnScreen(*server));
    EXPECT_FALSE(dropdown->IsExpanded());
    // With the list closed, the same point reaches the button, which shows that it was the open
    // list that kept the earlier tap from it.
    TapScreen(third);
    EXPECT_EQ(coverTaps, 1);
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // The caption follows even when listeners are not told. The set_value after it repeats the
    // value already held, so it stays silent too.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text(), "Alpha");
    dropdown->set_value(0);
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(WidgetTest, ADropdownsValueStaysOneOfItsOptions) {
    auto* dropdown = SceneObject::Create("Server")->AddComponent<Dropdown>();
    EXPECT_EQ(dropdown->value(), -1);  // none to choose
    dropdown->set_value(3);
    EXPECT_EQ(dropdown->value(), -1);
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
    dropdown->AddOptions({"Alpha", "Beta"});
    EXPECT_EQ(dropdown->value(), 0);
    struct Case {
        int set, held;
    };
    // With two options the valid range is 0 to 1: 5 and the largest int are held at 1, and -4 at
    // 0.
    for (const Case c : {Case{1, 1}, Case{5, 1}, Case{-4, 0}, Case{std::numeric_limits<int>::max(), 1}}) {
        dropdown->set_value(c.set);
        EXPECT_EQ(dropdown->value(), c.held) << c.set;
    }
    // Puts the value on the last option, so that the shorter list below forces it down from 1 to
    // 0.
    dropdown->set_value(1);
    dropdown->set_options({{"Only"}});
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), -1);
}

TEST_F(WidgetTest, ScrollViewFollowsTheDragThenGlidesAndStopsAtItsEdge) {
    SceneObject* canvas = MakeCanvas();
    RectTransform* view = MakeRect("Scroll", canvas, {0, 0}, {200, 200});
    view->gameObject().AddComponent<Image>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* content = MakeRect("Content", &view->gameObject(), {0, 0}, {200, 1000});
    // Anchoring and pivoting at the top edge makes position 0 mean scrolled to the top, with y
    // growing as the content moves up. The position is set last so that it is measured from these
    // new anchors.
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->set_content(content);
    std::vector<float> positions;
    scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.y); });
    Frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    EventSystem& es = EventSystem::current();
    es.PointerDown({500, 420});
    es.PointerMove({500, 440});  // the drag begins here, past the threshold
    Frame();
    es.PointerMove({500, 780});
    // Movement counts from where the drag began, not from the press: 780 - 440 = 340.
    EXPECT_EQ(content->anchoredPosition().y, 340);
    Frame();
    es.PointerUp({500, 780});
    // Read after the release and before the next frame, so any further movement comes from the
    // glide and not from the pointer.
    float released = content->anchoredPosition().y;
    Frame();
    EXPECT_GT(content->anchoredPosition().y, released);  // inertia carries it on
    loop.Step(0.1, 100);
    // Content of 1000 in a view of 200 leaves 800 to scroll, which is also why a normalized 0.5
    // lands on 400 below.
    EXPECT_EQ(content->anchoredPosition().y, 800);  // clamped at the bottom end
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_FALSE(positions.empty());

    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
}

// Rewards that scroll sideways in a row of a list that scrolls up and down: a drag along the
// rewards moves them, a drag up the row moves the list, and the rewards stay where they were.
TEST_F(WidgetTest, ASidewaysListInAnUprightOneHandsItAnUprightDrag) {
    SceneObject* canvas = MakeCanvas();
    const auto list = [this](RectTransform* view, Vector2 size, bool sideways) {
        auto* scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = sideways;
        scroll->vertical = !sideways;
        // Without inertia the positions checked at the end come from the drags alone.
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        RectTransform* content = MakeRect("Content", &view->gameObject(), {0, 0}, size);
        content->SetAnchorMin(sideways ? Vector2{0, 0.5f} : Vector2{0.5f, 1});
        content->SetAnchorMax(sideways ? Vector2{0, 0.5f} : Vector2{0.5f, 1});
        content->SetPivot(sideways ? Vector2{0, 0.5f} : Vector2{0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->set_content(content);
        return content;
    };
    RectTransform* rows = MakeRect("Rows", canvas, {0, 0}, {300, 300});
    rows->gameObject().AddComponent<Image>();
    RectTransform* rowsContent = list(rows, {300, 1000}, false);
    // The content's centre stands 350 below the view's; the rewards row, at the top of the view.
    RectTransform* rewards = MakeRect("Rewards", &rowsContent->gameObject(), {0, 300}, {300, 100});
    rewards->gameObject().AddComponent<Image>();
    RectTransform* rewardsContent = list(rewards, {900, 100}, true);
    Frame();
    // A point inside both views, so each press could belong to either list and only the drag's
    // direction decides which one moves.
    const Vector2 onRewards{500, 450};
    EventSystem& es = EventSystem::current();

    es.PointerDown(onRewards);
    es.PointerMove({480, 450});  // the drag begins here, past the threshold
    es.PointerMove({380, 450});
    es.PointerUp({380, 450});
    // From 480 to 380 is 100 to the left. The rewards have 900 - 300 = 600 to travel, so clamping
    // plays no part in the result.
    EXPECT_EQ(rewardsContent->anchoredPosition().x, -100);
    EXPECT_EQ(rowsContent->anchoredPosition().y, 0);

    es.PointerDown(onRewards);
    es.PointerMove({500, 470});
    es.PointerMove({500, 570});
    es.PointerUp({500, 570});
    // The upright drag counts from 470 to 570, and the outer list takes all 100 of it even though
    // the press landed on the inner one.
    EXPECT_EQ(rowsContent->anchoredPosition().y, 100);
    EXPECT_EQ(rewardsContent->anchoredPosition().x, -100);
}

}  // namespace
}  // namespace engine
