/*
 * Feeds simulated typing and hand-made pointer events to the input components and compares what
 * they report with the expected result. The text tests keep the last report of characters used and
 * left. The touch and item tests have their listeners append names to one shared log, which is
 * compared whole, so a missing, extra or misplaced report fails. Finger state lives in the static
 * Input, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/BattleTouch.h"
#include "ui/EditModelItemTouch.h"
#include "ui/TouchEvent.h"
#include "ui/ValidateInput.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;

class InputComponentsTest : public ::testing::Test {
protected:
    InputComponentsTest() { engine::Input::Reset(); }
    ~InputComponentsTest() override { engine::Input::Reset(); }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::vector<std::string> log;
};

// --- ValidateInput ---------------------------------------------------------------------------

class ValidateInputTest : public InputComponentsTest {
protected:
    ValidateInputTest() {
        auto* o = engine::SceneObject::Create("InputField");
        field = o->AddComponent<engine::InputField>();
        validate = o->AddComponent<ValidateInput>();
        validate->OnCharactersLeft.AddListener([this](int used, int left) { reported = {used, left}; });
    }
    engine::InputField* field;
    ValidateInput* validate;
    // No real report is negative, so {-1, -1} means that nothing was reported since the last
    // reset.
    std::pair<int, int> reported{-1, -1};
};

TEST(ValidateInputLength, CountsAsciiOnceAndEverythingElseTwice) {
    // A question mark counts 2 like the characters outside ASCII, so "x日?" is 1 + 2 + 2 = 5.
    // Counting goes by code point, not by byte: the emoji takes four bytes in UTF-8 and still
    // counts 2.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"abc", 3}, {"a b", 3}, {"?", 2}, {"a?", 3}, {"é", 2}, {"日本", 4}, {"😀", 2}, {"x日?", 5},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(ValidateInput::GetLength(text), length) << text;
}

TEST_F(ValidateInputTest, TypedCharactersStopAtTheLimitMeasuredBeforeTheAddition) {
    struct Case {
        std::string before, typed, after;
        std::pair<int, int> reported;
    };
    // The limit here is 24, as 3 used leaves 21. A character is refused once the text already
    // measures 24 or more, so 23 + 2 gives 25 with the rest held at 0, not -1. With 22 used, "?"
    // brings it to exactly 24 and the "b" after it is refused. A refused character sends no
    // report.
    const Case cases[] = {
        {"", "abc", "abc", {3, 21}},
        // One below the limit still takes a character that counts 2.
        {std::string(23, 'a'), "é", std::string(23, 'a') + "é", {25, 0}},
        {std::string(23, 'a') + "é", "x", std::string(23, 'a') + "é", {-1, -1}},
        {std::string(24, 'a'), "xé", std::string(24, 'a'), {-1, -1}},
        {std::string(22, 'a'), "?b", std::string(22, 'a') + "?", {24, 0}},
    };
    for (const auto& c : cases) {
        field->SetTextWithoutNotify(c.before);
        reported = {-1, -1};
        field->SimulateTyping(c.typed);
        EXPECT_EQ(field->text(), c.after) << c.before << " + " << c.typed;
        EXPECT_EQ(reported, c.reported) << c.before << " + " << c.typed;
    }
}

TEST_F(ValidateInputTest, RunsOfWhiteSpaceBecomeOneSpace) {
    // The report counts the text after the white space is folded: 3 used, not the 6 characters
    // typed. The second half sets the text from code and shows that line breaks and the wide
    // U+3000 space fold as well.
    field->SimulateTyping("a  \t b");
    EXPECT_EQ(field->text(), "a b");
    EXPECT_EQ(reported, std::make_pair(3, 21));
    field->set_text("x\n\n y\u3000\u3000z");
    EXPECT_EQ(field->text(), "x y z");
}

TEST_F(ValidateInputTest, ALimitBelowOneAcceptsEverythingAndReportsNothingLeft) {
    field->SimulateTyping("abc");
    // Changing the limit reports at once, without any typing. With no limit the rest reads 0, and
    // the 3 + 40 characters go well past the default 24; a limit of 50 then leaves 50 - 43 = 7.
    validate->SetLimitLength(0);
    EXPECT_EQ(reported, std::make_pair(3, 0));
    field->SimulateTyping(std::string(40, 'z'));
    EXPECT_EQ(field->text().size(), 43u);
    EXPECT_EQ(reported, std::make_pair(43, 0));

    validate->SetLimitLength(50);
    EXPECT_EQ(reported, std::make_pair(43, 7));
    // The lowest limit is no limit too; what is left is not worked out past the int's range.
    validate->SetLimitLength(std::numeric_limits<int>::min());
    EXPECT_EQ(reported, std::make_pair(43, 0));
}

TEST_F(ValidateInputTest, AnEarlierCheckStillRunsButTheLastAnswerCounts) {
    auto* o = engine::SceneObject::Create("Other");
    auto* other = o->AddComponent<engine::InputField>();
    int asked = 0;
    // This check has to be in place before ValidateInput is added, which then runs it first. Its 0
    // would refuse each character, yet both stay, because the answer of the later check is the one
    // used.
    other->onValidateInput = [&asked](const std::string&, int, char32_t) -> char32_t {
        ++asked;
        return 0;
    };
    o->AddComponent<ValidateInput>();
    other->SimulateTyping("ab");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(other->text(), "ab");
}

// --- TouchEvent ------------------------------------------------------------------------------

class TouchEventTest : public InputComponentsTest {
protected:
    TouchEventTest() {
        touch = engine::SceneObject::Create("TouchPanel")->AddComponent<TouchEvent>();
        touch->onPress.AddListener([this](bool down) { log.push_back(down ? "press" : "release"); });
        touch->onPressEx.AddListener([this](bool down, PointerEventData&) { log.push_back(down ? "pressEx" : "releaseEx"); });
        touch->onPressRight.AddListener([this](bool down) { log.push_back(down ? "right" : "rightUp"); });
        touch->onDragBegin.AddListener([this] { log.push_back("dragBegin"); });
        touch->onDrag.AddListener([this](Vector2 d) { log.push_back("drag " + std::to_string(static_cast<int>(d.x))); });
        touch->onDragEnd.AddListener([this] { log.push_back("dragEnd"); });
        touch->onGestureBegin.AddListener([this] { log.push_back("gestureBegin"); });
        touch->onGesture.AddListener([this] { log.push_back("gesture"); });
        touch->onGestureEnd.AddListener([this] { log.push_back("gestureEnd"); });
    }
    // The finger is entered in Input before the event is handed over, as it would be down already
    // when a real press arrives.
    void Down(int finger) {
        engine::Input::BeginTouch(finger, {});
        PointerEventData e;
        e.pointerId = finger;
        touch->OnPointerDown(e);
    }
    void Drag(float dx) {
        PointerEventData e;
        e.delta = {dx, 0};
        touch->OnDrag(e);
    }
    void Up(int finger) {
        // The lifted finger still counts in the frame it leaves.
        engine::Input::EndTouch(finger, {});
        PointerEventData e;
        e.pointerId = finger;
        touch->OnPointerUp(e);
        // Ends the frame only after the release was handled; otherwise the lifted finger would
        // still count in the next step.
        engine::Input::EndFrame();
    }
    TouchEvent* touch;
};

TEST_F(TouchEventTest, OneFingerPressDragAndRelease) {
    EXPECT_EQ(TouchEvent::Instance(), touch);
    Down(0);
    Drag(5);
    Drag(7);
    Up(0);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "pressEx", "dragBegin", "drag 5", "drag 7", "dragEnd", "release",
                                             "releaseEx"}));
}

TEST_F(TouchEventTest, ASecondFingerMakesAGestureWithoutPressReports) {
    Down(0);
    Down(1);
    Drag(3);
    Up(1);
    Up(0);
    // Two fingers down and up give one press and one release. The drag made while both are down is
    // reported as a gesture only, and the gesture ends before the release.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "pressEx", "gestureBegin", "gesture", "gestureEnd", "release",
                                             "releaseEx"}));
}

TEST_F(TouchEventTest, WithoutClickBuildOnlyDragsAndGesturesAreReported) {
    touch->SetCouldClickBuild(false);
    Down(0);
    Drag(2);
    Up(0);
    EXPECT_EQ(log, (std::vector<std::string>{"dragBegin", "drag 2", "dragEnd"}));

    log.clear();
    touch->SetCouldClickBuild(true);
    // The right button has its own event and must not raise press or pressEx, even with building
    // by click switched on again.
    PointerEventData right;
    right.button = PointerEventData::InputButton::Right;
    touch->OnPointerDown(right);
    touch->OnPointerUp(right);
    EXPECT_EQ(log, (std::vector<std::string>{"right", "rightUp"}));
}

TEST_F(TouchEventTest, AFailingDragHandlerIsReportedAndTheDragGoesOn) {
    // Added after the fixture's own listener, so "dragBegin" is logged before this one throws. The
    // drag must still count as begun, or "drag 1" and "dragEnd" would be missing.
    touch->onDragBegin.AddListener([]() { throw std::runtime_error("listener"); });
    Down(0);
    Drag(1);
    Up(0);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "pressEx", "dragBegin", "drag 1", "dragEnd", "release",
                                             "releaseEx"}));
}

TEST_F(TouchEventTest, BattleTouchAttachesAndDetachesItsFiveHandlers) {
    BattleTouch& battle = BattleTouch::Instance();
    battle.Init();
    // One listener is the fixture's and one is BattleTouch's. Release has to take away only its
    // own, which leaves 1.
    EXPECT_EQ(touch->onDrag.GetListenerCount(), 2u);
    EXPECT_EQ(touch->onGestureEnd.GetListenerCount(), 2u);
    battle.Release();
    EXPECT_EQ(touch->onDrag.GetListenerCount(), 1u);
    EXPECT_EQ(touch->onPress.GetListenerCount(), 1u);
    EXPECT_EQ(battle.PickOutCityEnemy({}), -1);
    EXPECT_FALSE(battle.DropUnit({}, true));
    EXPECT_TRUE(battle.CanDropUnit());
}

// --- EditModelItemTouch ----------------------------------------------------------------------

TEST_F(InputComponentsTest, ItemDragsAreToldApartByTheirFirstDecisiveDirection) {
    auto* o = engine::SceneObject::Create("Item");
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    auto* item = o->AddComponent<EditModelItemTouch>();
    auto note = [this](const char* name) { return [this, name](PointerEventData&) { log.push_back(name); }; };
    item->OnStartDragUpOutItem = note("startUp");
    item->OnDragUpOutItem = note("up");
    item->OnStartDragHorizontal = note("side");
    item->OnDragEvent = note("drag");
    item->OnPointUpEvent = note("release");

    struct Case {
        std::vector<Vector2> drags;
        std::vector<std::string> expected;
    };
    // Half of the 100 by 100 item is 50, the distance that decides a direction. A short or
    // downward drag gives only "drag" and leaves the start open, so {0, -60} then {0, 60} still
    // reports "startUp". After a sideways start, {60, 60} gives "up" without "startUp"; after an
    // up-left start, moving to straight up gives "drag".
    const Case cases[] = {
        {{{0, 60}}, {"startUp", "up", "release"}},
        {{{60, 10}, {70, 0}, {60, 60}}, {"side", "side", "up", "release"}},
        {{{0, -60}, {0, 60}}, {"drag", "startUp", "up", "release"}},
        {{{10, 10}}, {"drag", "release"}},
        {{{-60, 60}, {0, 60}}, {"startUp", "up", "drag", "release"}},
    };
    for (const auto& c : cases) {
        log.clear();
        PointerEventData e;
        e.pressPosition = {500, 500};
        item->OnPointerDown(e);
        for (Vector2 d : c.drags) {
            // Each offset is measured from the press point, not from the drag before it.
            e.position = e.pressPosition + d;
            item->OnDrag(e);
        }
        item->OnPointerUp(e);
        EXPECT_EQ(log, c.expected) << c.drags.front().x << "," << c.drags.front().y;
        // The release must clear the direction, since the next case uses the same item.
        EXPECT_EQ(item->curDirection, EditModelItemTouch::DragDirection::None);
    }
}

TEST(EditModelItemTouchClassify, NineDirectionsByHalfTheItemSize) {
    using D = EditModelItemTouch::DragDirection;
    // Each axis is judged by itself, and the threshold belongs to the direction: 50 counts, 49
    // does not. So {49, 49} is None although its diagonal length is about 69.
    const std::pair<Vector2, D> cases[] = {
        {{0, 0}, D::None},      {{49, 49}, D::None},      {{0, 50}, D::Up},        {{0, -50}, D::Down},
        {{50, 0}, D::Right},    {{-50, 0}, D::Left},      {{50, 50}, D::RightUp},  {{-50, 50}, D::UpLeft},
        {{-50, -50}, D::LeftDown}, {{50, -50}, D::DownRight},
    };
    for (const auto& [d, dir] : cases)
        EXPECT_EQ(EditModelItemTouch::Classify(d, 100, 100), dir) << d.x << "," << d.y;
}

}  // namespace
