// The HUD view on the packaged template: the counters frozen while resource icons fly, the
// bottom menu's two-step slide, the mission boxes filled from their records, the face element's
// listeners across hide and show.
#include "state/PlayerInfoModel.h"
#include "ui/MessageQueueManager.h"
#include "engine/SettingsStore.h"
#include "HudFixture.h"

#include <any>
#include <limits>
#include <vector>

#include "config/NamedRows.h"
#include "config/tables/ConfKey.h"
#include "config/tables/ConfSell.h"
#include "protocol/schema/shop.pb.h"
#include "config/tables/ConfBoxTask.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"
#include "config/tables/ConfGameFunction.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/MainUI_MissionBox.h"
#include "features/viewparts/ChatListItemMain.h"
#include "features/social/chat/ChatFeature.h"
#include "features/social/chat/NewChatModel.h"
#include "net/Net.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/mission.pb.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"

namespace {

std::string TextOf(const engine::Text* t) { return t ? t->text() : std::string("<none>"); }

void Land(int type, int amount, bool last) {
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_HarvestResAnimCallback", type, amount, last);
}

void Notify(const char* name) { NotificationManager::Instance().NotifyImmediate(name); }

}  // namespace

TEST_F(HudTest, OverlappingFlyInsRefreshTheCountersOnceWhenTheLastLands) {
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

TEST_F(HudTest, AFinishWithoutAFlyInRefreshesAtOnce) {
    Windows_MainUIScript& h = Make();
    PlayerModel::Instance().Food = 7000;
    h.HarvestResAnimFinish();
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, -1);
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "7000");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    EXPECT_EQ(h.removeRefreshTokenNotifyNum, 0);
}

TEST_F(HudTest, FoodBeyondThirtyTwoBitsShowsItsMillions) {
    PlayerModel::Instance().Food = 5'000'000'000LL;
    Windows_MainUIScript& h = Make();
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "5000M");
    Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    Land(2, 1'000'000'000, false);
    EXPECT_EQ(TextOf(h.rightUpper->Text_FoodNums), "6000M");
}

// The first-summon prompt is queued once per period: a time stored as an int before is still read,
// and one past 2038 is kept whole, so the next HUD at the same time does not queue it again.
TEST_F(HudTest, TheSummonPromptIsQueuedOnceAlsoPast2038) {
    Windows_MainUIScript& h = Make();
    const std::string key = "SummonTipTimestamp_42";
    auto queuedAt = [&](std::int64_t seconds) {
        MessageQueueManager::Instance().Clear();
        PlayerInfoModel::Instance().LoadServerTime(seconds * 1000);
        h.rightUpper->OnUpdateSummonData();
        return MessageQueueManager::Instance().IsContainKey(MessageQueueType::Summon);
    };
    engine::SettingsStore::SetInt(key, 1'700'000'000);  // as stored today
    EXPECT_FALSE(queuedAt(1'700'000'000));
    for (const std::int64_t past2038 : {(std::int64_t{1} << 31) + 100, (std::int64_t{1} << 32) + 100}) {
        EXPECT_TRUE(queuedAt(past2038)) << past2038;
        EXPECT_FALSE(queuedAt(past2038)) << past2038;
    }
    EXPECT_TRUE(queuedAt(1'700'000'000)) << "back from the far time: a period apart";
    EXPECT_EQ(engine::SettingsStore::GetInt(key), 1'700'000'000) << "a time an int holds is stored as before";
    MessageQueueManager::Instance().Clear();
}

TEST_F(HudTest, MenuIgnoresClicksWhileARowSlidesOutAndTakesThemWhileOneSlidesIn) {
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

TEST_F(HudTest, MissionBoxesFollowTheirRecordsAndReportACompletedMissionOnce) {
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
    EXPECT_EQ(TextOf(left.Box2->Text_BoxProgressNums), "1h 30m ");  // the count-down text ends its hours and minutes with a blank
    EXPECT_EQ(left.Box2->haveSecond, 5400);
    EXPECT_EQ(row->SkipCost(left.Box2->haveSecond), 75);

    active.set_progress(5);
    left.Box1->InitData(active);
    EXPECT_TRUE(left.Box1->box_effect_reward_light->activeSelf());
    // The update button stands under the lowest of boxes 1 and 2.
    EXPECT_TRUE(left.mUpdateRect->activeSelf());
    EXPECT_FLOAT_EQ(left.mUpdateRect->transform().localPosition().y, left.Box2->gameObject().transform().localPosition().y - 140);

    // The wait over, the box turns active by itself.
    PlayerInfoModel::Instance().LoadServerTime(kNowMs + 5400 * 1000);
    left.Box2->Tick();
    EXPECT_EQ(MainUI_MissionBox::StateOf(*left.Box2->serverData()), MainUI_MissionBox::State::Open);
    table_fixture::LoadSample<ConfBoxTask>();  // later suites read the sample's boxes
}

// A record can arrive with its wait already over (sent just before it ended, or read after a
// pause): the box turns active at once and must not keep the waiting look over the active one.
TEST_F(HudTest, AMissionBoxWhoseWaitIsOverArrivesActive) {
    table_fixture::LoadNamed<ConfBoxTask>(
        {{{"sn", "7"}, {"time", "2"}, {"targetNum", "5"}, {"skipCost", "100"}, {"icon", "icon_box_wood"}}});
    msg::DBoxMission record;
    record.set_type(1);
    record.set_missionsn(7);
    record.set_progress(5);
    record.set_triggertime(kNowMs - 1000);
    MissionModel::Instance().boxMissonDic = {{1, record}};
    MainUI_MissionBox& box = *Make().leftUpper->Box1;
    EXPECT_EQ(MainUI_MissionBox::StateOf(*box.serverData()), MainUI_MissionBox::State::Open);
    EXPECT_EQ(TextOf(box.Text_BoxProgressNums), "5/5");
    EXPECT_FALSE(box.RefreshNowImage->gameObject().activeSelf());
    EXPECT_TRUE(box.box_effect_reward_light->activeSelf());
    EXPECT_TRUE(box.Text_BoxDesc->gameObject().activeSelf());
    table_fixture::LoadSample<ConfBoxTask>();
}

// The phase is read off the record's two stamps, not the clock: the cell's count-downs clear them
// when they end, and a wait outranks a cool-down.
TEST(MissionBoxPhase, WaitingOutranksCoolingDownAndAStampBelowOneIsNone) {
    using State = MainUI_MissionBox::State;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t trigger, cd;
        State state;
    };
    for (const Case& c : {Case{1, 0, State::Running}, Case{kMax, kMax, State::Running}, Case{0, 1, State::CoolingDown},
                          Case{-5, kMax, State::CoolingDown}, Case{0, 0, State::Open}, Case{-1, -1, State::Open}}) {
        msg::DBoxMission record;
        record.set_triggertime(c.trigger);
        record.set_cdtime(c.cd);
        EXPECT_EQ(MainUI_MissionBox::StateOf(record), c.state) << c.trigger << " " << c.cd;
    }
}

// The hero bag's size decides, one row a frame, so the first hero list finds its rows made.
TEST_F(HudTest, PrewarmLeavesOneHeroRowAFrameInTheSharedPool) {
    PlayerModel::Instance().MaxHeroBagNum = 3;
    const std::size_t before = HeroItem_New::PooledCount();
    Make();
    EXPECT_EQ(HeroItem_New::PooledCount(), before);
    Frames(1);
    EXPECT_EQ(HeroItem_New::PooledCount(), before + 1);
    Frames(5);
    EXPECT_EQ(HeroItem_New::PooledCount(), before + 3);
}

TEST_F(HudTest, HiddenHudKeepsItsListenersForTheNextShow) {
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

namespace {
msg::DPellioMessageInfo ChatLine(int order, const std::string& name, const std::string& content) {
    msg::DPellioMessageInfo line;
    line.set_roomid("1");
    line.set_order(order);
    line.set_contenttype(0);
    line.mutable_uidinfo()->set_uid(7);
    line.mutable_uidinfo()->set_name(name);
    line.set_content(content);
    return line;
}
// The chat opens at the player's level, as the function table says.
struct ChatOpen {
    ChatOpen() {
        table_fixture::LoadNamed<ConfGameFunction>({{{"sn", "chat"}, {"needLevel", "1"}}});
        engine::SettingsStore::SetInt("chat_content", 1);
    }
    ~ChatOpen() { table_fixture::LoadSample<ConfGameFunction>(); }  // later suites read the sample's functions
};
std::string Label(engine::SceneObject* row, const char* path) {
    return engine::Text::StripRichText(row->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text());
}
}  // namespace

// Leaving the alliance drops its lines from the chat, also those the block list hides: an unblock
// would otherwise bring the old alliance's talk back.
TEST_F(HudTest, LeavingTheAllianceDropsItsLinesFromTheChatAlsoTheBlockedOnes) {
    NewChatModel& model = NewChatModel::Instance();
    model.ClearAllData();
    model.blackUserList.resize(1);
    model.blackUserList[0].set_uid(7);  // the sender of ChatLine
    model.allianceOriChatList = {std::make_shared<msg::DPellioMessageInfo>(ChatLine(1, "Bo", "hi"))};
    model.FilterAllianceChatMsg();
    ASSERT_TRUE(model.allianceChatList.empty());
    HudSources::ChatModel = ChatFeature::HudChat;
    Make();
    Notify("ApplicationCMD_ALLIANCE_LEAVE");
    EXPECT_TRUE(model.allianceOriChatList.empty());
    model.ClearAllData();
}

TEST_F(HudTest, ChatPreviewShowsOtherPlayersMarkupAsTyped) {
    const ChatOpen open;
    Keys({{"chat_player_title_001", "{0} says: {1} (chat)"}});
    HudSources::Chat& chat = HudSources::ChatModel();
    chat.mainUIChatMsgList = {ChatLine(1, "<color=red>Boss</color>", "<b>hi</b>")};
    chat.isNeedRequest = false;
    Windows_MainUIScript& h = Make();
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    const auto rows = h.rightLower->Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The language row words the line; the sender's part stands in the name label, the rest from
    // the message on in the content label.
    const auto line = [](const std::string& name, const std::string& said) {
        return LanguageManager::Instance().GetLanguageText("chat_player_title_001", name, said);
    };
    const std::string boss = RichTextEscape::Escape("<color=red>Boss</color>"), hi = RichTextEscape::Escape("<b>hi</b>");
    EXPECT_EQ(Label(rows[0], "Text_Name"), boss + " says: ");
    EXPECT_EQ(Label(rows[0], "Text_Content"), hi + " (chat)");

    // A line written over several rows keeps to one, its breaks in any letter case blanks, and the
    // blocked words of the whole line, the sender's name with them, filtered.
    table_fixture::LoadSample<ConfFilterWord>();  // the sample's blocked words
    chat.mainUIChatMsgList = {ChatLine(2, "idiot", "one<br>two<BR>idiot<bR>x")};
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    engine::SceneObject* row = h.rightLower->Rows()[0];
    EXPECT_EQ(Label(row, "Text_Name") + Label(row, "Text_Content"), line("*****", "one two ***** x"));

    // An emoji travels as its code and stays one, to be drawn as the emoji; what only looks like
    // one shows as typed.
    table_fixture::LoadSample<ConfEmoji>();
    chat.mainUIChatMsgList = {ChatLine(3, "Ann", "hi <sprite=0> <sprite=99>")};
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    EXPECT_EQ(Label(h.rightLower->Rows()[0], "Text_Content"), "hi <sprite=0> " + RichTextEscape::Escape("<sprite=99>") + " (chat)");
}

// A preview left open in an earlier session shows its loading indicator and asks for the lines
// itself, whether or not the chat login came first: without the lines it would load for good and
// take no tap. The lines end the loading.
TEST_F(HudTest, ChatPreviewLeftOpenAsksForTheLinesItWaitsFor) {
    const ChatOpen open;
    int asked = 0;
    const engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [&asked](Utils::msg_base& m, bool) {
        asked += dynamic_cast<msg::CSPellioGainMessage*>(&m) != nullptr;
    }};
    Functions::NewChatNet::SendWait.Add(onSend);
    HudSources::Chat& chat = HudSources::ChatModel();
    chat.isNeedRequest = true;
    chat.isChatLoginResult = false;
    Windows_MainUIScript& h = Make();
    EXPECT_GE(asked, 1) << "the preview asks for the lines it waits for";
    EXPECT_TRUE(h.rightLower->mLoading->activeSelf());

    chat.mainUIChatMsgList = {ChatLine(1, "Mira", "hi")};
    chat.isNeedRequest = false;
    Notify("ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST");
    EXPECT_FALSE(h.rightLower->mLoading->activeSelf());
    EXPECT_EQ(h.rightLower->Rows().size(), 1u);
    Functions::NewChatNet::SendWait.Remove(onSend);
}

// The mark says which channel the line comes from: the alliance's on the war map and in the
// alliance channel, the room's in the room channel; any other channel leaves the mark as it was.
TEST_F(HudTest, ChatPreviewMarksTheChannelOfItsLine) {
    std::vector<std::string> asked;
    DialogServices::GetIconSprite.Install([&asked](IconType set, const std::string& name) -> engine::SpritePtr {
        asked.push_back(std::to_string(static_cast<int>(set)) + ":" + name);
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, name));
    });
    engine::SceneObject* row = engine::SceneObject::Create("ItemPrefab1");
    for (const char* label : {"Text_Name", "Text_Content"}) {
        engine::SceneObject* o = engine::SceneObject::Create(label);
        o->AddComponent<engine::Text>();
        o->SetParent(row, false);
    }
    engine::SceneObject* icon = engine::SceneObject::Create("Image_Icon");
    auto* mark = icon->AddComponent<engine::Image>();
    icon->SetParent(row, false);
    const std::string chatSet = std::to_string(static_cast<int>(IconType::Chat)) + ":";
    struct Case {
        bool war;
        ChatType room;
        const char* mark;
    };
    const Case cases[] = {
        {false, ChatType::ROOMCHAT, "Ui_chat_frame_006"},
        {true, ChatType::ROOMCHAT, "Ui_chat_frame_007"},
        {false, ChatType::ALLIANCECHAT, "Ui_chat_frame_007"},
        {false, static_cast<ChatType>(3), "Ui_chat_frame_007"},  // unchanged
    };
    for (const Case& c : cases) {
        NewChatModel::Instance().roomType = c.room;
        ChatListItemMain::Fill(*row, ChatLine(1, "peer", "hi"), 0, c.war);
        ASSERT_NE(mark->sprite(), nullptr);
        EXPECT_EQ(mark->sprite()->texture->name(), c.mark) << c.war << " " << static_cast<int>(c.room);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{chatSet + "Ui_chat_frame_006", chatSet + "Ui_chat_frame_007", chatSet + "Ui_chat_frame_007"}));
    NewChatModel::Instance().roomType = ChatType::ROOMCHAT;
    DialogServices::GetIconSprite.Install(nullptr);
    engine::Object::DestroyImmediate(row);
}

// The preview keeps only the rows its viewport shows, the newest last, and reuses them as lines
// come in; with no line left it shows its empty state.
TEST_F(HudTest, ChatPreviewShowsTheNewestLinesOnRecycledRows) {
    const ChatOpen open;
    HudSources::Chat& chat = HudSources::ChatModel();
    chat.isNeedRequest = false;
    for (int i = 1; i <= 3; ++i) chat.mainUIChatMsgList.push_back(ChatLine(i, "P" + std::to_string(i), "line " + std::to_string(i)));
    Windows_MainUIScript& h = Make();
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    ASSERT_EQ(h.rightLower->Rows().size(), 3u);
    auto height = [&](const char* path) {
        return dynamic_cast<engine::RectTransform*>(h.rightLower->mChatObject->transform().Find(path))->rect().height;
    };
    const int inSight = static_cast<int>(height("Viewport") / height("Viewport/ItemPrefab1"));
    ASSERT_GT(inSight, 1);
    for (int i = 4; i <= 12; ++i) chat.mainUIChatMsgList.push_back(ChatLine(i, "P" + std::to_string(i), "line " + std::to_string(i)));
    Notify("ApplicationCMD_CHAT_ROOM_ADD_MESSAGE");
    const auto rows = h.rightLower->Rows();
    ASSERT_EQ(static_cast<int>(rows.size()), inSight);
    for (int k = 0; k < inSight; ++k) EXPECT_EQ(Label(rows[k], "Text_Content"), "line " + std::to_string(12 - inSight + 1 + k));
    EXPECT_EQ(h.rightLower->mLoopListView.FirstShownIndex(), 12 - inSight);
    const engine::Transform* content = h.rightLower->mChatObject->transform().Find("Viewport/Content");
    EXPECT_EQ(content->childCount(), inSight) << "rows are made for the lines in sight only";

    chat.mainUIChatMsgList.clear();
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    EXPECT_TRUE(h.rightLower->Rows().empty());
    EXPECT_TRUE(h.rightLower->mNoMsg->activeSelf());
}

TEST_F(HudTest, AMazeRunOutOfTimeSaysSoOnItsBar) {
    HudSources::MazeModel = [] {
        HudSources::Maze maze;
        maze.isMaze = true;
        maze.endTime = kNowMs / 1000 - 1;
        return maze;
    };
    Keys({{"migong_UI_38", "Time's up"}});  // its own words: an earlier suite may have left others
    Windows_MainUIScript& h = Make();
    Frames(2);
    ASSERT_NE(h.mazeTop, nullptr);
    EXPECT_EQ(TextOf(h.mazeTop->Time), "Time's up");
    EXPECT_FALSE(h.mazeTop->TimerRuns());
}

namespace {

// Sell rows of a test, the sample's again afterwards: later suites read the sample's packs.
struct SellRows {
    explicit SellRows(std::vector<table_fixture::NamedRow> rows) { table_fixture::LoadNamed<ConfSell>(std::move(rows)); }
    ~SellRows() { table_fixture::LoadSample<ConfSell>(); }
};

table_fixture::NamedRow RightPack(int sn, int type, int priority) {
    return {{"sn", std::to_string(sn)}, {"type", std::to_string(type)}, {"position", "2"}, {"priority", std::to_string(priority)}};
}

}  // namespace

// The alliance share pack takes one of the right row's three places at every level, but its
// button shows only from player level 4.
TEST_F(HudTest, TheAllianceSharePackTakesARightRowPlaceAtEveryLevelAndShowsFromLevelFour) {
    const SellRows rows({RightPack(1, 1002, 50), RightPack(2, 301, 40), RightPack(3, 702, 30), RightPack(4, 305, 20)});
    msg::SCGiftInit init;
    for (int sn = 1; sn <= 4; ++sn) {
        msg::DGiftInfo& pack = *init.add_giftinfos();
        pack.set_sn(sn), pack.set_buyedamount(0), pack.set_dispeartime(kNowMs + 3'600'000);
    }
    GiftModel::Instance().OnSCGiftInit(init);
    Windows_MainUIScript& h = Make();
    const auto shown = [&](GiftType type) {
        MainUI_GiftButton* button = h.rightLower->buttonList->Button(type);
        return button && button->slot() && button->slot()->activeSelf();
    };
    for (int level : {3, 4}) {
        PlayerModel::Instance().Level = level;
        h.rightLower->buttonList->UpdateGift();
        EXPECT_EQ(shown(GiftType::AllianceShareGift), level >= 4) << level;
        EXPECT_TRUE(shown(GiftType::Diamond1Gift)) << level;
        EXPECT_TRUE(shown(GiftType::HeroGift)) << level;
        EXPECT_FALSE(shown(GiftType::TalentGift)) << level << ": the fourth type takes no part";
    }
}
