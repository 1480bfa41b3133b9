// The troop run up a board column and the combo counter, on the virtual clock at 60 frames a second.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UnitFixture.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/ComboUI.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/ViewTemplate.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Reads a view template from the test source tree. A file that cannot be opened leaves the text
// empty, and FromText is then given that empty text.
std::shared_ptr<engine::ViewTemplate> Packaged(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/Battle/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::ViewTemplate::FromText(text.str(), "Battle/" + name);
}

// Base for the tests of one troop's run. A run can be driven in two ways: Step moves just the
// troop, while Frame advances the whole virtual clock, and with it the tweens and delayed
// callbacks.
class TroopRun : public UnitTest {
protected:
    // The highest combo is static and is changed by play, so it is saved here and put back in
    // TearDown. One frame passes before the test body, so the clock already has a sixtieth of a
    // second as its last step when a run starts.
    void SetUp() override {
        UnitTest::SetUp();
        player = &ScreenMatchEffectManager::Bind(nullptr, nullptr);
        highest = SysModel::HighestCombo;
        Frame(kFrame);
    }
    // The player, the board top, the combo count and the tween list are shared by the whole
    // process. Tweens are killed here, while the fixture's members still exist, because one left
    // over could act on objects that are gone in the next test.
    void TearDown() override {
        MatchEffectManager::Install(nullptr);
        CommonAttackItem::MatchTopPosY = 0.0f;
        SysModel::ComboNum(0);
        SysModel::HighestCombo = highest;
        engine::TweenManager::Instance().KillAll();
        UnitTest::TearDown();
    }
    // Steps of the run alone, the battle's clock standing still, until it stops climbing.
    int RunToEnd(CommonAttackItem& troop, int limit = 1000) {
        // Gives the number of steps taken, counting from 1, so a result of 1 means the run ended
        // on its first step. Reaching the limit gives -1, which is why callers only check for a
        // value above 0.
        for (int i = 1; i <= limit; ++i) {
            troop.Step(static_cast<float>(kFrame));
            if (!troop.Running()) return i;
        }
        return -1;
    }
    void Steps(CommonAttackItem& troop, int n) {
        for (int i = 0; i < n; ++i) troop.Step(static_cast<float>(kFrame));
    }
    ScreenMatchEffectManager* player = nullptr;
    std::int32_t highest = 0;
};

TEST_F(TroopRun, TheFasterOfTheComboAndMatchTablesSetsTheAccelerationScaledByTheFrameTime) {
    struct Case {
        int matched, combo;
        float frame, expected;
    };
    // The larger table value wins: 5 jewels at combo 1 and 3 jewels at combo 4 both give 0.1 / 16.
    // Past the tables' ends the value holds, as 40 jewels at combo 99 still give 0.0125. Doubling
    // the frame from 0.016 to 0.032 doubles 0.005 to 0.01.
    for (const Case c : {Case{3, 1, 0.016f, 0.005f}, Case{0, 0, 0.016f, 0.005f}, Case{5, 1, 0.016f, 0.1f / 16.0f},
                         Case{3, 4, 0.016f, 0.1f / 16.0f}, Case{12, 10, 0.016f, 0.0125f}, Case{40, 99, 0.016f, 0.0125f},
                         Case{3, 1, 0.032f, 0.01f}})
        EXPECT_FLOAT_EQ(CommonAttackItem::Acceleration(c.matched, c.combo, c.frame), c.expected)
            << c.matched << " jewels, combo " << c.combo << ", frame " << c.frame;
}

TEST_F(TroopRun, ARunAcceleratesToTheCruiseThenClimbsSixUnitsASecondAndEndsBelowItsHeight) {
    CommonAttackItem troop;
    troop.Show({1.0f, 0.0f, 3.0f});
    int arrived = 0;
    troop.PlayMove([&] { ++arrived; }, 10.0f, true);
    EXPECT_TRUE(troop.moving);
    EXPECT_FLOAT_EQ(troop.endPos, 10.0f - CommonAttackItem::StopBelow);
    const float accel = troop.Addspeed;
    ASSERT_GT(accel, 0.0f);
    // The number of steps needed to reach the cruise speed. The small amount taken off keeps a
    // quotient such as 8.00001, a whole number but for float error, from being rounded up to 9.
    const int toCruise = static_cast<int>(std::ceil(CommonAttackItem::kCruise / accel - 1e-4f));
    Steps(troop, toCruise - 1);
    EXPECT_LT(troop.speed, CommonAttackItem::kCruise) << "still accelerating";
    Steps(troop, 1);
    EXPECT_FLOAT_EQ(troop.speed, CommonAttackItem::kCruise);
    const float y = troop.position.y;
    Steps(troop, 1);
    EXPECT_NEAR(troop.position.y - y, 6.0f * kFrame, 1e-4f) << "the cruise is six units a second";
    EXPECT_FLOAT_EQ(troop.position.x, 1.0f);
    // The troop was shown at a depth of 3, but it runs at depth 0.
    EXPECT_FLOAT_EQ(troop.position.z, 0.0f);
    EXPECT_GT(RunToEnd(troop), 0);
    EXPECT_GT(troop.position.y, 9.2f);
    // A cruising step is 6 / 60 = 0.1 units, so the overshoot past 9.2 stays under one step; the
    // extra 0.01 allows for float error.
    EXPECT_LT(troop.position.y, 9.2f + 0.11f) << "it stops on the frame it passes its end";
    EXPECT_FLOAT_EQ(troop.endPos, 0.0f);
    EXPECT_FLOAT_EQ(troop.alpha[0], 1.0f) << "a troop with a target never fades";
    EXPECT_EQ(arrived, 1) << "it arrives on the frame it passes its end";
    EXPECT_FALSE(troop.moving);
    // The clock runs on after the landing to catch a second, delayed call of the callback.
    for (int i = 0; i < 20; ++i) Frame(kFrame);
    EXPECT_EQ(arrived, 1) << "the run ended once";
}

TEST_F(TroopRun, ATroopAboveItsEndArrivesOnTheFirstFrameAndATargetlessOneHitsEmpty) {
    for (const bool hasTarget : {false, true}) {
        CommonAttackItem troop;
        troop.Show({0.0f, 5.0f, 0.0f});
        int arrived = 0;
        // The player is shared by both rounds of the loop, so the record of the first must not be
        // counted in the second.
        player->shown.clear();
        troop.PlayMove([&] { ++arrived; }, 2.0f, hasTarget);
        // The troop starts at 5 and its end lies below 2, so the first step already finds it past
        // the end.
        EXPECT_EQ(RunToEnd(troop), 1);
        for (int i = 0; i < 20; ++i) Frame(kFrame);
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(std::count(player->shown.begin(), player->shown.end(), "kong"), hasTarget ? 0 : 1);
        EXPECT_FLOAT_EQ(troop.alpha[0], 1.0f) << "it never climbed, so it never faded";
    }
}

TEST_F(TroopRun, AnEndHeightOfExactlyTheStopDistanceStillEnds) {
    CommonAttackItem troop;
    troop.Show({0.0f, -2.0f, 0.0f});
    bool arrived = false;
    // With this height endPos works out as exactly 0, the same value it holds after a finished
    // run. A test for a non-zero endPos would therefore take this run as already over.
    troop.PlayMove([&] { arrived = true; }, CommonAttackItem::StopBelow, true);
    EXPECT_GT(RunToEnd(troop), 0);
    EXPECT_FLOAT_EQ(troop.endPos, 0.0f);
    for (int i = 0; i < 20; ++i) Frame(kFrame);
    EXPECT_TRUE(arrived);
}

TEST_F(TroopRun, OnlyATargetlessTroopFadesAndOnlyAboveTheBoard) {
    CommonAttackItem::MatchTopPosY = 1.0f;
    CommonAttackItem hunter, stray;
    hunter.Show({0.0f, 0.0f, 0.0f});
    stray.Show({1.0f, 0.0f, 0.0f});
    // Both ends lie far above the board top at 1, so neither troop lands while the fading is being
    // measured.
    hunter.PlayMove([] {}, 20.0f, true);
    stray.PlayMove([] {}, 20.0f, false);
    const auto both = [&] {
        Steps(hunter, 1);
        Steps(stray, 1);
    };
    // The two troops are stepped in turn so that they stay comparable. The loop leaves on the
    // first step that takes the stray above 1, and that same step has already taken off one share
    // of alpha.
    for (both(); stray.position.y <= 1.0f; both()) EXPECT_FLOAT_EQ(stray.alpha[0], 1.0f) << "below the board top";
    const float first = stray.alpha[0];
    EXPECT_NEAR(first, 1.0f - CommonAttackItem::kFadePerFrame, 1e-5f);
    for (int i = 0; i < 10; ++i) both();
    // Ten more steps make eleven shares in all. Another picture is read here than before, as the
    // troop's pictures fade together.
    EXPECT_NEAR(stray.alpha[3], first - 10 * CommonAttackItem::kFadePerFrame, 1e-4f);
    EXPECT_FLOAT_EQ(hunter.alpha[0], 1.0f);
}

TEST_F(TroopRun, ADestroyedTroopStopsItsStepAndThePooledViewShowsItsPicturesAndRun) {
    CommonAttackItem troop;
    troop.Bind(Packaged("CommonAttackItem")->Instantiate(nullptr));
    ASSERT_NE(troop.rectTransform(), nullptr);
    for (int i = 1; i <= 4; ++i) EXPECT_NE(troop.troopImage(i), nullptr) << i;
    troop.Show({0.0f, 0.0f, 0.0f});
    troop.ShowAnim();
    EXPECT_FLOAT_EQ(troop.view()->transform().localScale().x, 0.5f) << "the entrance starts at half size";
    // Twelve frames are 0.2 seconds, by which time the entrance has reached full size and full
    // alpha.
    for (int i = 0; i < 12; ++i) Frame(kFrame);
    EXPECT_NEAR(troop.view()->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(troop.troopImage(2)->color().a, 1.0f, 1e-4f);
    bool arrived = false;
    troop.PlayMove([&] { arrived = true; }, 30.0f, true);
    // Here the clock drives the run and nothing calls Step, so the view and the callback are
    // tested along the path the game takes.
    for (int i = 0; i < 5; ++i) Frame(kFrame);
    EXPECT_GT(troop.position.y, 0.0f);
    EXPECT_FLOAT_EQ(troop.view()->transform().position().y, troop.position.y) << "the view follows the run";
    troop.Destroy();
    const float y = troop.position.y;
    for (int i = 0; i < 30; ++i) Frame(kFrame);
    EXPECT_FLOAT_EQ(troop.position.y, y);
    EXPECT_FALSE(arrived) << "a destroyed troop never arrives";

    // A troop whose view is destroyed under it still lands: the turn waits on its hits.
    CommonAttackItem lost;
    lost.Bind(Packaged("CommonAttackItem")->Instantiate(nullptr));
    lost.Show({0.0f, 0.0f, 0.0f});
    bool landed = false;
    lost.PlayMove([&] { landed = true; }, 1.0f, true);
    // Only the view goes; the troop object is still alive and keeps its own position. The loop
    // gives it up to one second to land.
    engine::Object::DestroyImmediate(lost.view());
    for (int i = 0; i < 60 && !landed; ++i) Frame(kFrame);
    EXPECT_TRUE(landed);
}

class Combo : public TroopRun {
protected:
    // The base SetUp comes first, since it binds the effect player and moves the clock before the
    // counter gets its view.
    void SetUp() override {
        TroopRun::SetUp();
        combo.Bind(Packaged("ComboUI")->Instantiate(nullptr));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kFrame);
    }
    float ComboScale() const { return combo.CombRectTransform->localScale().x; }
    ComboUI combo;
};

TEST_F(Combo, TheMultiplierTextKeepsOneDecimalOnlyForASingleDigit) {
    for (const auto& [num, text] :
         std::vector<std::pair<int, std::string>>{{2, "1.1"}, {7, "1.6"}, {10, "1.9"}, {11, "2.0"}, {101, "11"}, {102, "11.1"}})
        EXPECT_EQ(ComboUI::MultiplierText(num), text) << num;
    // Every count shows its exact tenths: one tenth per combo over 0.9, never a float's near miss.
    for (int num = 1; num <= 200; ++num) {
        const std::string text = ComboUI::MultiplierText(num);
        const int tenths = num + 9;
        // The fraction is dropped only when it is zero and the value is 10 or more: 101 gives 110
        // tenths and shows 11, 102 gives 111 and shows 11.1, while 11 gives 20 tenths and keeps
        // 2.0.
        const std::string expected = std::to_string(tenths / 10) + (tenths % 10 == 0 && tenths >= 100 ? "" : "." + std::to_string(tenths % 10));
        EXPECT_EQ(text, expected) << num;
    }
}

TEST_F(Combo, TheFirstShowPopsTheCountSlidesTheAttackInAndSettlesOverThreeSeconds) {
    combo.play(1);
    // The counter stays hidden and firstPlay stays set, so the combo of two that follows still
    // counts as the first show.
    EXPECT_FALSE(combo.view()->activeSelf()) << "a combo of one shows nothing";
    EXPECT_TRUE(combo.firstPlay);

    SysModel::ComboNum(2);
    combo.play(2);
    EXPECT_TRUE(combo.view()->activeSelf());
    EXPECT_FALSE(combo.firstPlay);
    EXPECT_EQ(combo.ComboNumText->text(), "2");
    EXPECT_EQ(combo.AttackNumTextW->text(), "1.1");
    EXPECT_EQ(combo.AttackRectTransform->anchoredPosition(), ComboUI::AttackStart);
    EXPECT_FLOAT_EQ(ComboScale(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(ComboScale(), ComboUI::kPopScale);
    const float white = combo.ComboTextW->color().a;
    EXPECT_LT(white, 1.0f) << "the white copies flash out";
    Frames(20);
    EXPECT_LT(combo.ComboTextW->color().a, white);
    EXPECT_FLOAT_EQ(ComboScale(), ComboUI::kPopScale) << "held while the white copies fade";
    EXPECT_NEAR(combo.AttackRectTransform->anchoredPosition().x, ComboUI::AttackShown.x, 1e-3f);
    EXPECT_FLOAT_EQ(combo.ComboText->color().a, 1.0f);
    // With the 22 frames already run this makes 223, about 3.7 seconds, by which the count has
    // shrunk back to its normal size.
    Frames(19 + 3 * 60 + 2);
    EXPECT_NEAR(ComboScale(), 1.0f, 1e-4f);
}

TEST_F(Combo, ABumpGrowsWithTheBoardsComboUpToItsCap) {
    struct Case {
        int combo;
        float popped, settled;
    };
    // The settled sizes fit 0.07 for each combo above 2: 3 gives 1.07 and 10 gives 1 + 8 * 0.07 =
    // 1.56, which 30 does not pass. The pop stands 0.4 above the settled size.
    for (const Case c : {Case{3, 1.47f, 1.07f}, Case{10, 1.96f, 1.56f}, Case{30, 1.96f, 1.56f}}) {
        ComboUI fresh;
        fresh.Bind(Packaged("ComboUI")->Instantiate(nullptr));
        // This first show clears firstPlay, so that the play below is a bump: the attack part
        // stands in its shown place at once and does not slide in again.
        fresh.play(2);
        Frames(5);
        SysModel::ComboNum(c.combo);
        fresh.play(c.combo);
        EXPECT_FLOAT_EQ(fresh.ComboTextW->color().a, 1.0f) << "the white copies light up again";
        EXPECT_EQ(fresh.AttackRectTransform->anchoredPosition(), ComboUI::AttackShown);
        Frames(2);
        EXPECT_NEAR(fresh.CombRectTransform->localScale().x, c.popped, 1e-5f) << c.combo;
        Frames(20 + 19 + 3 * 60 + 2);
        EXPECT_NEAR(fresh.CombRectTransform->localScale().x, c.settled, 1e-4f) << c.combo;
    }
}

TEST_F(Combo, TheEndFadesTheTextsSlidesTheAttackOutHidesAndTheNextPlayIsAFirstShow) {
    combo.playStopAnim();
    EXPECT_TRUE(combo.firstPlay) << "a hidden counter has nothing to stop";
    combo.play(4);
    Frames(3);
    combo.playStopAnim();
    // The counter is marked as new as soon as the stop begins, although its view stays active
    // until the fade is done.
    EXPECT_TRUE(combo.firstPlay);
    EXPECT_FLOAT_EQ(combo.AttackNumTextW->color().a, 0.0f);
    Frames(5);
    EXPECT_LT(combo.ComboText->color().a, 1.0f);
    EXPECT_FLOAT_EQ(ComboScale(), ComboUI::kPopScale) << "the pop stopped where it was";
    EXPECT_TRUE(combo.view()->activeSelf());
    Frames(20);
    EXPECT_FALSE(combo.view()->activeSelf());
    EXPECT_NEAR(combo.AttackRectTransform->anchoredPosition().x, ComboUI::AttackGone.x, 1e-3f);

    // The fade left the texts transparent and the attack part off to the side, so a first show has
    // to reset both.
    combo.play(5);
    EXPECT_TRUE(combo.view()->activeSelf());
    EXPECT_EQ(combo.AttackRectTransform->anchoredPosition(), ComboUI::AttackStart) << "a first show again";
    EXPECT_FLOAT_EQ(combo.ComboText->color().a, 1.0f);
}
}  // namespace
