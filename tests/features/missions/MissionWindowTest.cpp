// The missions window (1128) and the reward window (1129) on the sample player's missions: the
// page each opening shows, the badges of the pages, a change push while open, the reward window's
// two holders and its confirmation, the training days' count-down and strip, the chests' shake,
// the reward show's hearts, and the pages drawn offscreen and checked by pixels.
#include <gtest/gtest.h>

#include "config/NamedRows.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfItemDrop.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/ScrollRect.h"
#include "engine/Screen.h"
#include "features/missions/SCMissionHandler.h"
#include "features/missions/Window_MissionDailyCtrlScript.h"
#include "features/missions/Window_MissionGuideCtrlScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/TimeHelper.h"
#include "foundation/UTweener.h"
#include "loginroad/MissionRoad.h"
#include "MissionFixture.h"
#include "../heroes/HeroWindowFixture.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ScrollViewLoop.h"

namespace {

// Expected colours go through the render target's own conversion, so they are turned into bytes
// the way it does it. Alpha is fixed at 255 and Near does not compare it.
engine::Color32 Byte(engine::Color c) {
    auto b = [](float v) { return engine::RenderTarget::ColorByte(v); };
    return {b(c.r), b(c.g), b(c.b), 255};
}
// Allows a difference of 8 in either direction on each of red, green and blue: 100 against 108
// matches, 100 against 109 does not.
bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}
std::string Text(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class MissionWindow : public MissionTest {
protected:
    MissionWindow() {
        // The sample goes in through the message handler, not straight into the model. The base
        // constructor has already cleared the model and started the feature by then, so these
        // missions are not wiped again.
        SCMissionHandler handler;
        handler.OnSCMissionInit(loginroad::SampleMissions());
    }
    // An empty parameter stands for an opening that names no page. One frame runs before the
    // window is looked up, so callers see it after its first update.
    Window_MissionScript& Show(std::any param = {}) {
        Open(1128, std::move(param));
        Frame();
        auto* w = dynamic_cast<Window_MissionScript*>(UITwoManager::GetWindow(1128));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Asks for activity in the hierarchy, so an element under a hidden parent counts as hidden. A
    // path that is not found reads as hidden too.
    static bool Shown(Window_MissionScript& w, std::string_view path) {
        engine::SceneObject* o = w.Find(path);
        return o && o->activeInHierarchy();
    }
    // Lists the active children in sibling order. Inactive children of the content are left out,
    // so the size is the number of rows switched on, not the number of objects held there.
    static std::vector<engine::SceneObject*> Rows(Window_MissionScript& w) {
        std::vector<engine::SceneObject*> out;
        engine::SceneObject& content = w.List()->content()->gameObject();
        for (int i = 0; i < content.childCount(); ++i)
            if (content.GetChild(i)->activeSelf()) out.push_back(content.GetChild(i));
        return out;
    }
    // The tests below read id 102 for the daily page, 103 for the main page and 104 for the
    // training days.
    static int Badge(int id) { return HongDianManager::Instance().GetDianShu(id); }
    // The server's push of a claimed mission.
    static void Claimed(std::int32_t sn) {
        msg::SCMissionUpdate update;
        msg::DMission claimed;
        claimed.set_missionsn(sn);
        // Progress below zero is the mark of a claimed mission; the push carries it as a modified
        // entry, not as a removal.
        claimed.set_progress(-1);
        *update.add_mod() = claimed;
        SCMissionHandler().OnSCMissionUpdate(update);
    }

    // The point is given in the element's own space, measured from its pivot. It goes to world
    // space, then through the UI camera to the screen, and the cast drops the fraction to pick one
    // pixel.
    static engine::Color32 At(const engine::RenderTexture& picture, engine::SceneObject& element, engine::Vector2 local) {
        const engine::Vector3 world = element.transform().TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static std::unique_ptr<engine::RenderTexture> Render() {
        // Pending layout has to be brought up to date before drawing, or the picture could show
        // elements where they stood earlier. The texture has the size of the screen, so the screen
        // points computed in At index its pixels directly.
        engine::Canvas::ForceUpdateCanvases();
        auto picture = std::make_unique<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(*picture);
        return picture;
    }
};

TEST_F(MissionWindow, EachOpeningShowsItsPage) {
    struct Case {
        const char* what;
        int guideStep;
        std::any param;
        int page;
        bool daily, guideTop, stripPlays;
    };
    // Pages are 0 daily, 1 main and 2 training. The last three cases all ask for page 0 and still
    // land elsewhere: steps 160004 and 160005 lead to page 2, step 110002 to page 1, so a guide
    // step outranks the parameter.
    const std::vector<Case> cases{
        {"no parameter", 0, {}, 0, true, false, false},
        {"the main page asked for", 0, std::any(param::Window_MissionScript{1}), 1, false, false, false},
        {"the training page asked for", 0, std::any(param::Window_MissionScript{2}), 2, false, true, false},
        {"a guide step of the training days", 160005, std::any(param::Window_MissionScript{0}), 2, false, true, true},
        {"the training days' first guide step", 160004, std::any(param::Window_MissionScript{0}), 2, false, true, true},
        {"any other guide step", 110002, std::any(param::Window_MissionScript{0}), 1, false, false, false},
    };
    for (const Case& c : cases) {
        // The guide manager is a singleton, so a step set by one case would decide the page of the
        // next. The step must also be in place before Show, because opening is when the page is
        // chosen.
        GuideManager::Instance().ResetRun();
        if (c.guideStep) GuideManager::Instance().SetGuideId(c.guideStep);
        Window_MissionScript& w = Show(c.param);
        EXPECT_EQ(w.taskPage, c.page) << c.what;
        EXPECT_EQ(Shown(w, "Active"), c.daily) << c.what;
        EXPECT_EQ(Shown(w, "GuideTop"), c.guideTop) << c.what;
        const auto* strip = w.Find<engine::Animation>("GuideTop");
        ASSERT_NE(strip, nullptr);
        // Being visible is not enough to play: the strip shows when the training page is asked for
        // directly but stands still, and it plays when a guide step led there.
        EXPECT_EQ(strip->isPlaying(), c.stripPlays) << c.what;
        UITwoManager::HideWindow(1128);
        Frame();
    }
}

// A page switch returns the rows to their own template's pool, so each page lists only its own kind.
TEST_F(MissionWindow, EachPageHoldsOnlyItsOwnRows) {
    Window_MissionScript& w = Show();
    // Page 1 comes both first and last, so its rows are checked once more after the other two
    // pages have put theirs through the pools.
    const std::pair<int, std::string> pages[] = {
        {1, "MissionItem"}, {2, "GuideMissionItem"}, {0, "DailyMissionItem"}, {1, "MissionItem"}};
    for (const auto& [page, row] : pages) {
        // Handing the parameter to the window while it is open switches its page without closing
        // it.
        w.SetData(std::any(param::Window_MissionScript{page}));
        Frame();
        engine::SceneObject& content = w.List()->content()->gameObject();
        // Guards the loop below, which would pass without checking anything on an empty list.
        EXPECT_GT(content.childCount(), 0) << page;
        // Goes over all children, inactive ones included, unlike Rows. The search is pinned to
        // position 0, so it tests how the name begins: "DailyMissionItem" contains "MissionItem"
        // but does not start with it and would fail on page 1.
        for (int i = 0; i < content.childCount(); ++i)
            EXPECT_EQ(content.GetChild(i)->name().rfind(row, 0), 0u) << page << ": " << content.GetChild(i)->name();
    }
}

TEST_F(MissionWindow, PagesCountTheirClaimableMissionsAndFollowChanges) {
    Window_MissionScript& w = Show();
    // Daily: mission 1002 and chest 2002; main: 102; training day 2: task 331002.
    EXPECT_EQ(Badge(102), 2);
    EXPECT_EQ(Badge(103), 1);
    EXPECT_EQ(Badge(104), 1);
    // Claimable first, then running, then the locked placeholder.
    ASSERT_EQ(Rows(w).size(), 3u);

    // Page 0 is where a plain opening lands, so a change that threw the window back to it would go
    // unnoticed there. From page 1 it would show.
    w.setPage(1);
    Claimed(102);
    EXPECT_EQ(w.taskPage, 1) << "a change keeps the page";
    EXPECT_EQ(Badge(103), 0);

    UITwoManager::HideWindow(1128);
    Frame();
    // The event tests false when nobody listens, so hiding the window must have taken its handler
    // off.
    EXPECT_FALSE(MissionModel::Instance().MissionModelUpdate) << "a closed window is told nothing";
}

TEST_F(MissionWindow, TheTrainingDaysOpenOnTheServersDay) {
    Window_MissionScript& w = Show(std::any(param::Window_MissionScript{2}));
    Window_MissionGuideCtrlScript& days = w.GuideCtrl();
    EXPECT_EQ(days.curDay, 1);
    EXPECT_EQ(days.selectedDay, 1);
    // The day's box first.
    ASSERT_FALSE(Rows(w).empty());
    engine::Transform* box = Rows(w)[0]->transform().Find("BoxTask");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().activeSelf());
    using S = Window_MissionGuideCtrlScript::State;
    using M = MissionPages::DayMark;
    // The same mission is used for all three calls, so the differences come from the day mark and
    // the flag alone: with the day about to open, true gives AboutOpen and false gives NoOpen.
    const auto& day1 = days.GuideMissionDatas[0].missions.front();
    EXPECT_EQ(Window_MissionGuideCtrlScript::StateOf(day1, M::Claimed, true), S::Geted);
    EXPECT_EQ(Window_MissionGuideCtrlScript::StateOf(day1, M::AboutToOpen, true), S::AboutOpen);
    EXPECT_EQ(Window_MissionGuideCtrlScript::StateOf(day1, M::AboutToOpen, false), S::NoOpen);
}

// The box of the day after a claimed day counts down to the daily reset every second; once its row
// shows another state the count-down stops writing.
TEST_F(MissionWindow, TheNextDaysBoxCountsDownEverySecondUntilItsRowShowsAnotherState) {
    // The text needs its placeholder: without {0} the label would read the same every second and
    // the comparisons below could not see the time move.
    Keys({{"newbie_trainingcamp_desc04", "Opens in {0}"}});
    // One hour after the current timestamp, turned from seconds into milliseconds. The cast makes
    // the arithmetic 64-bit: 1700003600 seconds become 1700003600000, far beyond 32 bits.
    PlayerModel::Instance().LastLogoutDate = (static_cast<std::int64_t>(PlayerInfoModel::Instance().CurrentTimestamp()) + 3600) * 1000;
    Window_MissionScript& w = Show(std::any(param::Window_MissionScript{2}));
    // Claiming day 1's box is what makes day 2 the day after a claimed one, so it has to come
    // before day 2 is selected.
    Claimed(330102);
    Frame();
    w.GuideCtrl().SetSelectedDay(2);
    // Builds the text from the clock at each call, so the same helper serves before and after time
    // has moved on.
    const auto expected = [] {
        return LanguageManager::Instance().GetLanguageText(
            "newbie_trainingcamp_desc04", TimeHelper::ToTimeText10(PlayerInfoModel::Instance().CurrentTimestamp24()));
    };
    // Gives null for a row without a StartTime label, which lets the loop further down pass over
    // such rows.
    auto label = [](engine::SceneObject* row) {
        engine::Transform* t = row->transform().Find("BoxTask/StartTime");
        return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    };
    ASSERT_FALSE(Rows(w).empty());
    engine::Text* countDown = label(Rows(w)[0]);
    ASSERT_NE(countDown, nullptr);
    EXPECT_TRUE(countDown->gameObject().activeSelf());
    // Kept as a copy, because the label is rewritten in place. After the second has passed,
    // matching the expected text shows the label is right, and differing from this copy shows that
    // it was written again.
    const std::string first = countDown->text();
    EXPECT_EQ(first, expected());
    Frame(1.0);
    EXPECT_EQ(countDown->text(), expected());
    EXPECT_NE(countDown->text(), first) << "written again a second later";

    // Day 2's rows take the pooled rows back, its box claimed: no row counts any more.
    w.GuideCtrl().SetSelectedDay(1);
    // Remembers each label with its text, so the later comparison covers all the rows now shown
    // and not just the one that was counting.
    std::vector<std::pair<engine::Text*, std::string>> before;
    for (engine::SceneObject* row : Rows(w))
        if (engine::Text* t = label(row)) before.emplace_back(t, t->text());
    // Makes sure that the label which was counting is in use again on day 1. Otherwise its text
    // staying put would say nothing about a count-down left running on a reused row.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.first == countDown; }));
    // Two whole seconds, so a count-down still attached would have had its turn to write.
    Frame(1.0);
    Frame(1.0);
    for (const auto& [t, text] : before) EXPECT_EQ(t->text(), text);
}

TEST_F(MissionWindow, TheRewardWindowHoldsUpToThreeInItsRowAndConfirmsByItsAction) {
    int claims = 0;
    Window_MissionGetRewardScript::Param p;
    p.OK = [&] { ++claims; };
    p.ReqBaseDatas = {QingQiuJiChuShuJu(1, 5, QingQiuJiChuShuJu::Token, "", 0), QingQiuJiChuShuJu(2, 7, QingQiuJiChuShuJu::Token, "", 0),
                      QingQiuJiChuShuJu(3, 9, QingQiuJiChuShuJu::Token, "", 0)};
    // The any holds a copy of the parameter, so p can be extended below for the second opening.
    Open(1129, std::any(p));
    auto* w = dynamic_cast<Window_MissionGetRewardScript*>(UITwoManager::GetWindow(1129));
    ASSERT_NE(w, nullptr);
    // A missing holder gives -1, so it cannot be taken for one that exists and is empty, which
    // gives 0.
    auto count = [w](const char* path) {
        engine::Transform* t = w->ViewRoot()->transform().Find(path);
        return t ? t->gameObject().childCount() : -1;
    };
    EXPECT_EQ(count("Rect_Rewards"), 3);
    EXPECT_EQ(count("ItemScrollView/Viewport/Content"), 0);
    // Pressed twice without an answer in between: the window neither closes itself nor blocks the
    // second press, so the action runs each time.
    w->OnBack();
    w->OnBack();
    EXPECT_EQ(claims, 2) << "each confirmation claims; the answer closes the window";

    UITwoManager::HideWindow(1129);
    Frame();
    // The fourth reward crosses the row's limit: all four then go into the scroll view and the row
    // holds none, so the rewards are never split between the two holders.
    p.ReqBaseDatas.push_back(QingQiuJiChuShuJu(4, 1, QingQiuJiChuShuJu::Token, "", 0));
    Open(1129, std::any(p));
    // The pointer from the first opening is used here again, so this part relies on the manager
    // keeping the same window object through hiding and reopening.
    EXPECT_EQ(count("Rect_Rewards"), 0);
    EXPECT_EQ(count("ItemScrollView/Viewport/Content"), 4);
    engine::Transform* text = w->ViewRoot()->transform().Find("ItemScrollView/Viewport/Content");
    ASSERT_NE(text, nullptr);
    // The first child shows the first reward given, whose amount is 5.
    auto* nums = text->gameObject().GetChild(0)->transform().Find("Text_Nums");
    ASSERT_NE(nums, nullptr);
    EXPECT_EQ(nums->gameObject().GetComponent<engine::Text>()->text(), "x5");
}

TEST_F(MissionWindow, TheDailyPageDrawsItsTabAndChestBar) {
    Window_MissionScript& w = Show();
    Frame();
    const auto picture = Render();
    // The daily tab is the one lit.
    engine::SceneObject* daily = w.Find("Rect_Top/Toggle_Group_Top/Viewport/Content/Toggle_Daily");
    engine::SceneObject* main = w.Find("Rect_Top/Toggle_Group_Top/Viewport/Content/Toggle_Main");
    ASSERT_TRUE(daily && main);
    // Both tabs are sampled at the same offset from their pivots, so a difference between the
    // pixels comes from their state and not from the spot.
    const engine::Color32 on = At(*picture, *daily, {-120, -35}), off = At(*picture, *main, {-120, -35});
    EXPECT_TRUE(Near(on, Byte({0.95f, 0.7f, 0.25f, 1}))) << "daily tab " << Text(on);
    EXPECT_FALSE(Near(off, on)) << "main tab " << Text(off);
    // The bar: 45 points stand between the second (40) and third (60) chests, so it fills to 0.45;
    // the samples sit between the chests, which stand over the bar.
    engine::SceneObject* bar = w.Find("Active/Progress/Slider");
    ASSERT_NE(bar, nullptr);
    // The offsets count from the bar's middle, hence the 0.5 taken off each fraction. At a width
    // of 950, 0.23 lies at -256.5 and 0.64 at 133, on either side of the fill's end at 0.45, which
    // is -47.5.
    const float width = bar->GetComponent<engine::RectTransform>()->sizeDelta().x;
    const engine::Color32 filled = At(*picture, *bar, {width * (0.23f - 0.5f), 0});
    const engine::Color32 empty = At(*picture, *bar, {width * (0.64f - 0.5f), 0});
    EXPECT_TRUE(Near(filled, Byte({0.3f, 0.8f, 0.4f, 1}))) << "bar up to the second chest " << Text(filled);
    EXPECT_FALSE(Near(empty, filled)) << "bar past the progress " << Text(empty);
}

// Only a claimable chest shakes; one that stops being claimable stands still where its shake
// began, upright.
TEST_F(MissionWindow, OnlyAClaimableChestShakesAndAClaimedOneStandsBackUpright) {
    Window_MissionScript& w = Show();
    // Slots count from 0 and the chests in the comments from 1, so slot 1 is chest 2, the mission
    // 2002 claimed further down.
    const auto shake = [&w](int slot) {
        return w.Find<engine::Animation>(engine::Format("Active/Progress/Box{0}But/BoxImg", slot));
    };
    // Chest 1 (20) is claimed, chest 2 (40) claimable at 45 points, the rest short of them.
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_NE(shake(slot), nullptr) << slot;
        EXPECT_EQ(shake(slot)->enabled(), slot == 1) << slot;
        EXPECT_EQ(shake(slot)->isPlaying(), slot == 1) << slot;
    }
    // The chest is moved and turned by hand, as if caught in the middle of a shake. Left alone it
    // might happen to be at rest, and the check for its return would prove nothing.
    engine::Transform& chest = shake(1)->transform();
    chest.SetLocalPosition({4, -3, 0});
    chest.SetLocalEulerAngles({0, 0, 12});

    Claimed(2002);
    Frame();
    EXPECT_FALSE(shake(1)->enabled());
    EXPECT_FALSE(shake(1)->isPlaying());
    // The position is compared exactly, as it is put back outright. The angle passes through a
    // rotation and back, so it gets a small tolerance.
    EXPECT_EQ(chest.localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_NEAR(chest.localRotation().eulerAngles().z, 0.0f, 1e-4f);
}

// A chest's tip lists the random items its drop may give, under their caption; a drop without
// random items lists its fixed rewards, uncaptioned.
TEST_F(MissionWindow, AChestTipListsTheRandomItemsOrElseTheFixedRewards) {
    Window_MissionScript& w = Show();
    Window_MissionDailyCtrlScript& daily = w.DailyCtrl();
    const auto items = [&w] {
        engine::SceneObject* panel = w.Find("DailyTaskTips/bg/ItemPanel");
        return panel ? panel->childCount() : -1;
    };
    // The sample chests all drop 3004: 10 gems and 200 food, nothing random.
    daily.BoxButOnClick(3);
    EXPECT_EQ(items(), 2);
    EXPECT_FALSE(Shown(w, "DailyTaskTips/bg/Lable"));
    daily.CloseTip();

    // Replaces drop 3004 with one that still gives 10 gems but also points to random drop 9. That
    // drop names items 2, 3 and 2, so the tip must list three: the repeated item keeps its own
    // place and the fixed gems are left out.
    table_fixture::LoadNamed<ConfDrops>({{{"sn", "3004"}, {"gemMin", "10"}, {"gemMax", "10"}, {"item5DropID", "9"}}});
    table_fixture::LoadNamed<ConfItemDrop>({{{"sn", "9"}, {"itemID", "2|3|2"}, {"rateNum", "5|7|1"}}});
    daily.BoxButOnClick(3);
    EXPECT_EQ(items(), 3);
    EXPECT_TRUE(Shown(w, "DailyTaskTips/bg/Lable"));
    EXPECT_EQ(w.Find<engine::Text>("DailyTaskTips/bg/Lable/Text")->text(), LanguageManager::Instance().GetLanguageText("dailytask_topbox_desc"));
    daily.CloseTip();
    // The tables are shared by the whole test program, so the sample rows go back in before the
    // test ends.
    table_fixture::LoadSample<ConfDrops>();
    table_fixture::LoadSample<ConfItemDrop>();
}

TEST_F(MissionWindow, TheMainPageDrawsItsTabWithoutTheDailyHeader) {
    Window_MissionScript& w = Show(std::any(param::Window_MissionScript{1}));
    Frame();
    const auto picture = Render();
    engine::SceneObject* main = w.Find("Rect_Top/Toggle_Group_Top/Viewport/Content/Toggle_Main");
    engine::SceneObject* bar = w.Find("Active/Progress/Slider");
    ASSERT_TRUE(main && bar);
    const engine::Color32 on = At(*picture, *main, {-120, -35});
    EXPECT_TRUE(Near(on, Byte({0.95f, 0.7f, 0.25f, 1}))) << "main tab " << Text(on);
    // Takes a point at 0.40 of a bar 950 wide, -95 from its middle. With 45 points the fill would
    // reach 0.45 and cover it, so green here would mean that the daily header is still drawn.
    const engine::Color32 header = At(*picture, *bar, {-475 + 950 * 0.40f, 0});
    EXPECT_FALSE(Near(header, Byte({0.3f, 0.8f, 0.4f, 1}))) << "the daily bar is hidden " << Text(header);
    // Each row shows its button: Go in blue, Claim in green (the list is stretched over the window,
    // so it clips nothing of the rows it shows).
    int drawn = 0;
    for (engine::SceneObject* row : Rows(w))
        for (const auto& [path, colour] : {std::pair{"GameButton_Main_Go", engine::Color{0.25f, 0.45f, 0.8f, 1}},
                                           std::pair{"GameButton_Normal_Go", engine::Color{0.25f, 0.45f, 0.8f, 1}},
                                           std::pair{"GameButton_GetAward", engine::Color{0.25f, 0.65f, 0.3f, 1}}}) {
            engine::Transform* button = row->transform().Find(path);
            // A row shows just the buttons that fit its mission's state; absent and hidden ones
            // are passed over.
            if (!button || !button->gameObject().activeInHierarchy()) continue;
            const engine::Color32 at = At(*picture, button->gameObject(), {-60, 30});
            EXPECT_TRUE(Near(at, Byte(colour))) << path << " " << Text(at);
            ++drawn;
        }
    // Since buttons can be passed over, this count keeps the test from succeeding without having
    // looked at any; at least two must have been drawn.
    EXPECT_GE(drawn, 2);
}

// A mission's rewards are as many as its drop holds: past its row's room they stand at their own
// width in the row's scroll area, and the last one scrolls into view inside it.
TEST_F(MissionWindow, RewardsPastTheirRowsRoomScrollIntoViewAtTheirOwnWidth) {
    Window_MissionScript& w = Show(std::any(param::Window_MissionScript{1}));
    Frame();
    const std::vector<engine::SceneObject*> rows = Rows(w);
    ASSERT_FALSE(rows.empty());
    // A row uses one of two layouts, so the reward area is looked for under the main one first and
    // then under the other.
    engine::Transform* area = rows.front()->transform().Find("MainTask/Rect_Reward");
    if (!area) area = rows.front()->transform().Find("NomalTask/Rect_Reward");
    ASSERT_NE(area, nullptr);
    auto* scroll = area->gameObject().GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->content());
    engine::SceneObject& rewards = scroll->content()->gameObject();
    ASSERT_GT(rewards.childCount(), 0) << "the window fills the scroll area's content";
    // The test needs a row that starts with room to spare, so that the scroll area is seen
    // switched off before it is outgrown.
    ASSERT_LT(rewards.childCount(), 5);
    EXPECT_FALSE(scroll->enabled()) << "rewards that fit leave a drag over them to the mission list";
    while (rewards.childCount() < 9)
        mission_view::AddAward(mission_view::AwardKind::AwardForMission, ListArea::Rows(&area->gameObject()),
                               QingQiuJiChuShuJu(1, 5, QingQiuJiChuShuJu::Token, "", 0));
    // Called after the rewards are added, since it decides from what the content holds at that
    // moment whether scrolling is switched on.
    ListArea::ScrollIfOutgrown(&area->gameObject());
    EXPECT_TRUE(scroll->enabled());
    // 1 is the right-hand end of the scroll range. The canvases are then updated, so that the
    // corners read below belong to the scrolled layout.
    scroll->set_horizontalNormalizedPosition(1);
    engine::Canvas::ForceUpdateCanvases();
    // Corners run from bottom left by way of top left to top right, so entries 0 and 2 give the
    // left and right edges.
    const auto span = [](engine::Transform& t) {
        const auto c = dynamic_cast<engine::RectTransform&>(t).GetWorldCorners();
        return std::pair{c[0].x, c[2].x};
    };
    const auto [left, right] = span(*area);
    const auto [start, firstEnd] = span(rewards.GetChild(0)->transform());
    // Starts at the first reward's left edge, so that reward passes the spacing check and each
    // later one is measured against the right edge before it.
    float end = start;
    for (int i = 0; i < rewards.childCount(); ++i) {
        const auto [x0, x1] = span(rewards.GetChild(i)->transform());
        EXPECT_NEAR(x1 - x0, firstEnd - start, 0.5f) << "reward " << i << " keeps its width";
        EXPECT_GE(x0, end - 0.5f) << "reward " << i << " stands clear of the one before";
        end = x1;
    }
    EXPECT_GT(end - start, right - left) << "nine rewards need more than the row's room";
    EXPECT_LE(end, right + 0.5f) << "scrolled to its end, the last reward shows inside the row";
    // Together with the line above, this keeps the last reward's right edge between 100 units
    // short of the row's edge and half a unit past it, so scrolling too far fails as well.
    EXPECT_GE(end, right - 100.0f);
}

// Each milestone lights its heart and switches the later ones off; the heart lighting now pulses
// out and back once, twice its tween's time, and then stops.
TEST_F(MissionWindow, TheRewardShowLightsOneHeartMoreAtEachMilestoneAndPulsesItOnce) {
    SampleAssets assets;  // the window shows the reward hero's body
    struct Case {
        int step;
        std::vector<bool> lit;
        int pulsing;
    };
    // The steps go from three hearts to one and then to two, so the window has to switch hearts
    // off as well as on. The heart that pulses is the highest one lit.
    const Case cases[] = {{1061003, {true, true, true}, 3}, {170002, {true, false, false}, 1}, {1050004, {true, true, false}, 2}};
    for (const Case& c : cases) {
        GuideManager::Instance().SetGuideId(c.step);
        Open(999);
        auto* w = UITwoManager::GetWindow(999);
        ASSERT_NE(w, nullptr);
        auto heart = [w](int n) { return &w->ViewRoot()->transform().Find("bg/Rect_LightHeart/heart" + std::to_string(n))->gameObject(); };
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(heart(n)->activeSelf(), c.lit[static_cast<std::size_t>(n - 1)]) << c.step << " heart " << n;
        auto* pulse = heart(c.pulsing)->GetComponent<UTweenScale>();
        ASSERT_NE(pulse, nullptr) << c.step;
        EXPECT_TRUE(pulse->m_bRunning) << c.step;
        // One and a half durations cover the way out and half the way back. The further 0.6 brings
        // the total to 2.1, just past the 2 at which the pulse ends.
        Frame(pulse->m_duration * 1.5);
        EXPECT_TRUE(pulse->m_bRunning) << c.step << ": still on its way back";
        Frame(pulse->m_duration * 0.6);
        EXPECT_FALSE(pulse->m_bRunning) << c.step << ": stopped after twice its time";
        for (int n = 1; n <= 3; ++n) {
            auto* other = heart(n)->GetComponent<UTweenScale>();
            // A heart may have no tween at all, which counts as not pulsing; the chosen heart is
            // left out, having been checked above.
            EXPECT_FALSE(n != c.pulsing && other && other->m_bRunning) << c.step << " heart " << n;
        }
        // The window's button is what the guide points at for step 1061004, whichever of the three
        // milestones opened it.
        EXPECT_EQ(GuideManager::Instance().TargetOf(1061004), &w->ViewRoot()->transform().Find("bg/Button")->gameObject());
        UITwoManager::HideWindow(999);
        Frame();
    }
}

}  // namespace
