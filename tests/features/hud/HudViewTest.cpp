// The HUD view on the packaged template: the counters frozen while resource icons fly, the
// bottom menu's two-step slide, the mission boxes filled from their records, the face element's
// listeners across hide and show.
#include "HudFixture.h"

#include <any>
#include <vector>

#include "config/NamedRows.h"
#include "config/tables/ConfBoxTask.h"
#include "engine/Graphic.h"
#include "ui/RichTextEscape.h"

// Held back: the fixture does not load the icon sets yet, and the player's head asks them for its
// pictures (an exception "this dictionary has not init." before the first check).
namespace {

std::string TextOf(const engine::Text* t) { return t ? t->text() : std::string("<none>"); }

void Land(int type, int amount, bool last) {
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_HarvestResAnimCallback", type, amount, last);
}

void Notify(const char* name) { NotificationManager::Instance().NotifyImmediate(name); }

}  // namespace

TEST_F(HudTest, DISABLED_OverlappingFlyInsRefreshTheCountersOnceWhenTheLastLands) {
    Windows_MainUIScript& h = Make();
    engine::Text* food = h.rightUpper->Text_FoodNums;
    EXPECT_EQ(TextOf(food), "5000");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, 2);
    PlayerModel::Instance().Food = 5300;  // the model already holds the harvest
    Notify("ApplicationCMD_REFRESH_TOKEN");
    EXPECT_EQ(TextOf(food), "5000");  // frozen while icons fly
    Land(2, 100, false);
    EXPECT_EQ(TextOf(food), "5100");
    Land(2, 100, true);  // the first animation ends: one still runs
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, 1);
    EXPECT_EQ(TextOf(food), "5100");
    Land(2, 100, true);
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, 0);
    EXPECT_EQ(TextOf(food), "5300");  // read from the model once
    PlayerModel::Instance().Food = 5400;
    Notify("ApplicationCMD_REFRESH_TOKEN");  // listened to again
    EXPECT_EQ(TextOf(food), "5400");
}

TEST_F(HudTest, DISABLED_AFinishWithoutAFlyInRefreshesAtOnce) {
    Windows_MainUIScript& h = Make();
    PlayerModel::Instance().Food = 7000;
    h.HarvestResAnimFinish();
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, -1);
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "7000");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, 0);
}

TEST_F(HudTest, DISABLED_FoodBeyondThirtyTwoBitsShowsItsMillions) {
    PlayerModel::Instance().Food = 5'000'000'000LL;
    Windows_MainUIScript& h = Make();
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "5000M");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    Land(2, 1'000'000'000, false);
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "6000M");
}

TEST_F(HudTest, DISABLED_MenuIgnoresClicksWhileARowSlidesOutAndTakesThemWhileOneSlidesIn) {
    Windows_MainUIScript& h = Make();
    MainUI_BottomMenu& menu = *h.rightLower->bottomMenu;
    ASSERT_NE(menu.uTweenPosition1, nullptr);
    h.rightLower->onHandleMenu();
    EXPECT_TRUE(menu.isUp);
    EXPECT_TRUE(menu.isMove);
    h.rightLower->onHandleMenu();  // during the slide-out: ignored
    Frames(6);                      // the first row is out; the second slides in
    EXPECT_FALSE(menu.isUp);
    EXPECT_FALSE(menu.isMove);
    EXPECT_TRUE(menu.uTweenPosition2->m_bRunning);
    h.rightLower->onHandleMenu();  // during the slide-in: the next switch starts
    EXPECT_TRUE(menu.isMove);
    Frames(10);
    EXPECT_TRUE(menu.isUp);
    EXPECT_FALSE(menu.isMove);
}

TEST_F(HudTest, DISABLED_MissionBoxesFollowTheirRecordsAndReportACompletedMissionOnce) {
    table_fixture::LoadNamed<ConfBoxTask>(
        {{{"sn", "7"}, {"time", "2"}, {"targetNum", "5"}, {"skipCost", "100"}, {"icon", "icon_box_wood"}}});
    const auto& row = ConfBoxTask::Get(7);
    msg::DBoxMission active;
    active.set_type(1);
    active.set_missionsn(7);
    active.set_progress(4);
    msg::DBoxMission waiting = active;
    waiting.set_type(2);
    waiting.set_triggertime(kNowMs + 5400 * 1000);
    MissionModel::Instance().boxMissonDic = {{1, active}, {2, waiting}};
    Windows_MainUIScript& h = Make();
    MainUI_LeftUpper& left = *h.leftUpper;
    EXPECT_TRUE(left.Box1->gameObject().activeSelf());
    EXPECT_TRUE(left.Box2->gameObject().activeSelf());
    EXPECT_FALSE(left.Box3->gameObject().activeSelf());
    EXPECT_EQ(TextOf(left.Box1->Text_BoxProgressNums), "4/5");
    EXPECT_EQ(TextOf(left.Box2->Text_BoxProgressNums), "1h 30m");
    EXPECT_EQ(left.Box2->haveSecond, 5400);
    EXPECT_EQ(MainUI_MissionBox::SkipPrice(left.Box2->haveSecond, row->time, row->skipCost), 75);

    active.set_progress(5);
    left.Box1->InitData(active);
    EXPECT_TRUE(left.Box1->box_effect_reward_light->activeSelf());
    // The update button stands under the lowest of boxes 1 and 2.
    EXPECT_TRUE(left.mUpdateRect->activeSelf());
    EXPECT_FLOAT_EQ(left.mUpdateRect->transform().localPosition().y, left.Box2->gameObject().transform().localPosition().y - 140);

    // The wait over, the box turns active by itself.
    PlayerInfoModel::Instance().LoadServerTime(kNowMs + 5400 * 1000);
    left.Box2->Tick();
    EXPECT_EQ(MainUI_MissionBox::StateOf(*left.Box2->serverData()), MainUI_MissionBox::State::Active);
    ConfBoxTask::Clear();
}

TEST_F(HudTest, DISABLED_HiddenHudKeepsItsListenersForTheNextShow) {
    Windows_MainUIScript& h = Make();
    h.Hide();
    PlayerModel::Instance().Food = 8000;
    Notify("ApplicationCMD_REFRESH_TOKEN");
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "5000");  // not listening while hidden
    h.Show(LayerManager::Instance().GetLayerContainer(LayerType::FaceLayer));
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "8000");
    PlayerModel::Instance().Food = 9000;
    Notify("ApplicationCMD_REFRESH_TOKEN");
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "9000");
}

TEST_F(HudTest, DISABLED_ChatPreviewShowsOtherPlayersMarkupAsTyped) {
    engine::SettingsStore::SetInt("chat_content", 1);
    HudSources::Chat& chat = HudSources::ChatModel();
    msg::DPellioMessageInfo line;
    line.set_roomid("1");
    line.set_order(1);
    line.set_contenttype(1);
    line.mutable_uidinfo()->set_uid(7);
    line.mutable_uidinfo()->set_name("<color=red>Boss</color>");
    line.set_content("<b>hi</b>");
    chat.mainUIChatMsgList = {line};
    chat.isNeedRequest = false;
    Windows_MainUIScript& h = Make();
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    const auto& rows = h.rightLower->Rows();
    ASSERT_EQ(rows.size(), 1u);
    const auto* name = rows[0]->transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>();
    const auto* content = rows[0]->transform().Find("Text_Content")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(engine::Text::StripRichText(name->text()), RichTextEscape::Escape("<color=red>Boss</color>") + ":");
    EXPECT_EQ(engine::Text::StripRichText(content->text()), RichTextEscape::Escape("<b>hi</b>"));
}
