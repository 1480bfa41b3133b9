// The result window on the packed sample game: the victory reveal and its skip, the defeat panel,
// and where each button leads.
#include <algorithm>
#include <any>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BattleResultParams.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/SampleGame.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "engine/Animation.h"
#include "engine/AssetDatabase.h"
#include "engine/RectTransform.h"
#include "engine/Skeleton.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "state/ApplicationModel.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/JumpManager.h"
#include "state/StateHooks.h"
#include "ui/DialogFixture.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfConstants.h"

namespace {

// The number the result window is registered and opened under in these tests.
constexpr int kResult = 1116;
using Param = Window_BattleResultScript::Param;

// Opens the real result window while everything it would reach outside itself is replaced by
// hooks. Most hooks add a line to calls, so a test reads what the window did as text such as
// "window 1118" or "send msg.CSResurrectBattle". Windows opened through StateHooks::ShowWindow are
// only recorded and never appear; their parameter is kept in shown.
class BattleResultWindow : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    void SetUp() override {
        // The exp row's level-up light waits on the application's persistent object.
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // The banners come from the sample game's skeletal animations, as a development run reads them.
        engine::AssetDatabase::Mount(std::string(GAME_TEST_SOURCE_DIR) + "/data/sample");
        // Comes after the mount, so that loading in Editor mode finds the sample game's files from
        // the first request on.
        ResourcesManager::instance().Init(LoadAssetMode::Editor, "", "", 30);
        AssetManager::Instance().Init();
        UITwoManager::RegistWindow<Window_BattleResultScript>(kResult, "Window_BattleResult/Window_BattleResult",
                                                              "Window_BattleResult/Window_BattleResult", true, true,
                                                              AlignType::Center, false, 1);
        // The team editing window, which Replay opens and the player comes back from.
        Window(1209, 1);
        PlayerModel& p = PlayerModel::Instance();
        // The tests count on these values: 120 gems pay the first revive price of 50, and 50 of
        // 100 exp puts the bar at 0.5.
        p.Gem = 120;
        p.Exp = 50;
        p.MaxExp = 100;
        p.IsLevelUp = false;
        BattleServerModel::Instance().ResetRun();
        BattleManager::Instance().battleInfo.reset();
        // The parameter is moved out of the call, so shown holds the one of the latest window and
        // replaces the one before.
        StateHooks::ShowWindow.Install([this](int id, std::any param) {
            calls.push_back("window " + std::to_string(id));
            shown = std::move(param);
        });
        StateHooks::ZorvikVukoEventSend.Install(
            [this](const std::string& name, const std::vector<std::string>&) { calls.push_back("event " + name); });
        // Reads the member on every call, so a test can switch the guide on while the window is
        // open.
        StateHooks::IsGuide.Install([this] { return guide; });
        // True means that a drama has started. Drama 1040001 passes the comparison, and the window
        // then stays open.
        StateHooks::SetDediva.Install([this](int id) {
            calls.push_back("drama " + std::to_string(id));
            return id > 1000000;
        });
        BattleHooks::GuideId.Install([] { return 0; });
        // Finds no chapter for any level. The recorded line is how the tests see that the window
        // is leaving for the map.
        BattleHooks::LevelChapter.Install([this](int level) {
            calls.push_back("chapter of " + std::to_string(level));
            return std::optional<std::int32_t>{};
        });
        // Keeps the message's type name and drops its content.
        DialogServices::NetSend.Install(
            [this](const google::protobuf::Message& m, bool) { calls.push_back("send " + m.GetTypeName()); });
    }
    // The hooks hold a pointer to this fixture, so they are removed before it goes away. Hooks
    // that only some tests install are cleared here too, whichever test has run.
    void TearDown() override {
        StateHooks::IsGuide.Install(nullptr);
        StateHooks::ShowWindow.Install(nullptr);
        StateHooks::ZorvikVukoEventSend.Install(nullptr);
        StateHooks::SetDediva.Install(nullptr);
        BattleHooks::GuideId.Install(nullptr);
        BattleHooks::LevelChapter.Install(nullptr);
        DialogServices::NetSend.Install(nullptr);
        auto& m = Window_BattleResultScript::Models();
        m.WorldMapModelIsLastLevel.Install(nullptr);
        m.WorldMapModelRefreshWorldMapPoint.Install(nullptr);
        m.QuestInfoPlayEndPlot.Install(nullptr);
        m.HomeModelCheckJumpUpgradableBuildingOrGrid.Install(nullptr);
        m.AdModelUseCount.Install(nullptr);
        BattleHooks::CurQuestId.Install(nullptr);
        JumpManager::Instance().ResetRun();
        // Runs against the order of SetUp: the asset manager first, then the resources under it,
        // then the mounted folder they read from.
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        engine::AssetDatabase::Unmount();
        PlayerModel& p = PlayerModel::Instance();
        // The player is a singleton, so the values set by SetUp or by a test would carry over to
        // the next one.
        p.Gem = p.Mineral = 0;
        p.PeopleNum = 0;
        p.Exp = p.MaxExp = 0;
        p.IsLevelUp = false;
        BattleManager::Instance().battleInfo.reset();
    }

    // A won campaign level with four tokens. The gem takes a row among the items as well, so the
    // list ends with items + 1 rows.
    static Param Won(int items) {
        Param p = WonResult(BattleType::STAGE_LEVEL, items, 1021);
        p.MissonID = 10101;
        return p;
    }
    // A won level whose drop record gains units: heroes and troops by sn, in the order given.
    static Param WonUnits(std::initializer_list<std::pair<int, int>> bonuses) {
        // Starts from one item drop, so the units have a gem row and an item row to wait for.
        // Bonus type 3 is a hero and type 4 a troop.
        Param p = Won(1);
        for (auto [type, sn] : bonuses) {
            msg::DBonus* b = p.DDropInfo.add_bonus();
            b->set_type(type);
            b->set_amounttype(sn);
            b->set_amount(1);
        }
        return p;
    }
    // IsWin and the drop record are left as a new Param has them.
    static Param Lost() {
        Param p;
        p.MissonID = 10101;
        p.IsShowEffect = true;
        p.BattleType = BattleType::STAGE_LEVEL;
        return p;
    }
    // Valid only while the window exists, since the cast result is used without a check.
    static Window_BattleResultScript& W() { return *dynamic_cast<Window_BattleResultScript*>(UITwoManager::GetWindow(kResult)); }
    // The skip surface is the invisible button over the window that ends the reveal when tapped.
    static bool SkipUp() { return Shown(kResult, "GameButton_EffectBg"); }
    static engine::SceneObject& PartOf(BattleResultRow& row, const char* path) {
        return row.Root()->transform().Find(path)->gameObject();
    }
    // Reads the numbers as the player sees them at this moment, so a row still counting gives a
    // value on its way.
    static std::vector<std::string> TokenTexts() {
        std::vector<std::string> out;
        for (const auto& row : W().Tokens())
            out.push_back(row->Root()->transform().Find("Text_Nums")->gameObject().GetComponent<engine::Text>()->text());
        return out;
    }
    // Moves time in steps of 0.05 s, so timers that start other timers get frames in between. The
    // running sum is a rounded number and may add one frame at the end.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) Frame(0.05);
    }
    // Matches a whole entry, not a part of one.
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }

    // Grows through the whole test. Tests clear it before a step when an earlier entry could
    // satisfy or spoil the check.
    std::vector<std::string> calls;
    std::any shown;
    bool guide = false;
};

// The checks fall at about 0.4, 0.75, 1.75 and 3.75 seconds. Tokens and drops run side by side:
// one token and no drop, two and one, four and two, then four and three.
TEST_F(BattleResultWindow, WonCampaignRevealsTokensThenDropsAndDropsTheSkipSurfaceAtTheLast) {
    Open(kResult, Won(2));
    EXPECT_TRUE(Called("event tga_level_victory"));
    EXPECT_EQ(TextAt(kResult, "Rect_Top/Text_ChapterNum"), "chapter_number_1");
    EXPECT_EQ(TextAt(kResult, "Rect_Top/Text_MissionName"), "level_name_10101");
    EXPECT_TRUE(Shown(kResult, "Rect_VicTory"));
    EXPECT_TRUE(Shown(kResult, "GameButton_Next"));
    EXPECT_TRUE(Shown(kResult, "GameButton_Replay"));
    EXPECT_FALSE(Shown(kResult, "GameButton_QuestNext"));
    EXPECT_FALSE(Shown(kResult, "Rect_Defeat"));
    EXPECT_TRUE(SkipUp());

    Run(0.4);
    ASSERT_EQ(W().Tokens().size(), 1u);
    EXPECT_EQ(W().Items().size(), 0u);
    Run(0.35);
    EXPECT_EQ(W().Tokens().size(), 2u);
    EXPECT_EQ(W().Items().size(), 1u) << "the gem row after 0.5 s";
    Run(1.0);
    EXPECT_EQ(W().Tokens().size(), 4u);
    EXPECT_EQ(W().Items().size(), 2u);
    // Four rows, each 196 to the right of the one before: -292, -96, 100, 296.
    const float xs[] = {-292, -96, 100, 296};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(W().Tokens()[i]->Root()->GetComponent<engine::RectTransform>()->anchoredPosition().x, xs[i]);
    EXPECT_TRUE(SkipUp()) << "a 3-star drop waits before the next";
    Run(2.0);
    // The gem and the two drops. With the last row out nothing is left to skip, so the skip
    // surface goes.
    EXPECT_EQ(W().Items().size(), 3u);
    EXPECT_FALSE(SkipUp());
    EXPECT_EQ(TokenTexts(), (std::vector<std::string>{"x30", "x200", "x100", "x4"}));
    EXPECT_FALSE(Shown(kResult, "Rect_VicTory/Rect_Items/Text_NoItems"));
}

// Skips after 0.4 s, with one token still counting and no drop out yet, so the skip has to finish
// a running row and create all the others.
TEST_F(BattleResultWindow, SkipShowsEverythingAtOnceWithFullNumbers) {
    Open(kResult, Won(6));
    Run(0.4);
    ASSERT_TRUE(SkipUp());
    Click(kResult, "GameButton_EffectBg");
    EXPECT_FALSE(SkipUp());
    EXPECT_EQ(TokenTexts(), (std::vector<std::string>{"x30", "x200", "x100", "x4"}));
    EXPECT_EQ(W().Items().size(), 7u);
    // Seven 150-wide rows in a 600-wide list: the far end puts the last row at its right edge.
    const auto* content = W().Items()[0]->Root()->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    // The rows take 7 * 150 = 1050 and the list shows 600, so the content moves left by 450.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -(7 * 150.0f - 600.0f));
    EXPECT_NEAR(W().Tokens()[0]->BarValue(), 0.5f, 1e-6) << "the exp bar at the current fill";
    // The level-up light stays off because the player has not gained a level.
    EXPECT_FALSE(W().Tokens()[0]->Root()->transform().Find("Rect_Effect")->gameObject().activeSelf());
    // Longer than what was left of the reveal, so a timer that survived the skip would add its
    // rows a second time.
    Run(5.0);
    EXPECT_EQ(W().Items().size(), 7u) << "the stopped reveal adds nothing later";
}

TEST_F(BattleResultWindow, VictoryWithoutDropsKeepsTheSkipSurfaceUntilTapped) {
    Param p = Won(0);
    // Without the gem there is no item row at all, so no last drop exists that could remove the
    // skip surface.
    p.DDropInfo.set_diamond(0);
    Open(kResult, p);
    Run(3.0);
    EXPECT_EQ(W().Tokens().size(), 4u);
    EXPECT_TRUE(Shown(kResult, "Rect_VicTory/Rect_Items/Text_NoItems")) << "the empty drop list says so";
    EXPECT_TRUE(SkipUp());
    // At 3.0 s the count that began at 1.2 s still has 0.2 s to go. The next 0.6 s take it past
    // its end at 3.2 s.
    EXPECT_FALSE(W().Revealed()) << "the last token counts up for 2 s after it shows at 1.2 s";
    Run(0.6);
    EXPECT_TRUE(W().Revealed()) << "every row is out though the skip surface stays";
}

// Two amounts of 2147483647 and one of 1 add up to 4294967295, so the sum has to be made in 64
// bits. The hero and troop amounts are set to 0 to leave the chest amounts alone in it.
TEST_F(BattleResultWindow, TheChestCountOfTheStageSumsPastTwoToTheThirtyFirst) {
    auto& stage = BattleServerModel::Instance().dStageLevelBattle;
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    stage.set_itemamount(most);
    stage.set_item1amount(most);
    stage.set_item2amount(1);
    stage.set_heroamount(0);
    stage.set_troopamount(0);
    Open(kResult, Lost());
    // Starts at -1, so a missing chest hint fails the check instead of passing as an empty count.
    std::int64_t chests = -1;
    for (const auto& h : W().Hints())
        if (h->ReqBaseData.ListID == 201) chests = h->ReqBaseData.NeedNum;
    EXPECT_EQ(chests, 2 * std::int64_t{most} + 1);
    // The stage reply lives in a singleton, and the huge amounts would show up in the next defeat.
    stage.Clear();
}

// The price is picked from a list of five by the number of revives so far, and from the fifth on
// it stays the same: 0 gives the first price, 2 the third, and both 4 and 9 the last.
TEST_F(BattleResultWindow, LostCampaignShowsHintsAndAReviveCostThatEscalates) {
    BattleServerModel::Instance().DropFoodAndIron = 100;
    BattleServerModel::Instance().DropRNum = 3;
    struct Case {
        int revives;
        std::string cost;
    };
    for (const Case& c : {Case{0, "50"}, Case{2, "150"}, Case{4, "300"}, Case{9, "300"}}) {
        // A new battle model for each case, so the revive count is the one the case names.
        BattleManager::Instance().battleInfo = std::make_unique<BattleModel>();
        BattleManager::Instance().battleInfo->ReviveNum = c.revives;
        calls.clear();
        Open(kResult, Lost());
        EXPECT_TRUE(Called("event tga_level_failed"));
        EXPECT_TRUE(Shown(kResult, "Rect_Defeat"));
        EXPECT_FALSE(Shown(kResult, "Rect_VicTory"));
        EXPECT_FALSE(SkipUp());
        EXPECT_EQ(TextAt(kResult, "Rect_Defeat/GameButton_Fight/Text_NeedGemNum"), c.cost) << c.revives;
        EXPECT_EQ(TextAt(kResult, "Rect_Defeat/Rect_Gem/Text_Gem"), "120");
        ASSERT_EQ(W().Hints().size(), 3u);
        std::int32_t total = 0;
        // Leaves out the third hint, which is not a share of the gathered amount. The two others
        // may split 100 in any way as long as nothing is lost in rounding.
        for (const auto& h : W().Hints())
            if (h->ReqBaseData.ListID != 4) total += h->ReqBaseData.NeedNum;
        EXPECT_EQ(total, 100) << "the food and iron split keeps the whole gathered amount";
        // The window has to be closed and its loads finished, so that the next case opens it anew
        // with its own price.
        UITwoManager::HideWindow(kResult);
        CompleteLoads();
    }
}

// The parameter says the battle was lost while the battle record says it was won. The record
// decides here: a won battle is not revived.
TEST_F(BattleResultWindow, ReviveButtonIsHiddenWhenTheBattleModelRecordsAWin) {
    BattleServerModel::Instance().dBattleResult = std::make_shared<msg::DBattleResult>();
    BattleServerModel::Instance().dBattleResult->set_iswin(true);
    Open(kResult, Lost());
    EXPECT_FALSE(Shown(kResult, "Rect_Defeat/GameButton_Fight"));
}

// A list that is not five whole numbers an int holds offers no revive, neither for nothing nor
// at a price read past an int.
TEST_F(BattleResultWindow, ReviveButtonIsHiddenWithoutRevivePrices) {
    const auto kept = ConfConstants::Get("BATTLE_RELIVE_COST");
    ASSERT_TRUE(kept);
    // In turn: no prices, a word among the numbers, a number too large for an int, and too few
    // prices. The third has good prices after the bad one, so a single bad entry spoils the whole
    // list.
    for (const char* prices : {"", "50,abc,150,200,300", "99999999999,100,150,200,300", "50,100"}) {
        ConfConstants::Put(std::make_shared<ConfConstants>("BATTLE_RELIVE_COST", prices));
        calls.clear();
        Open(kResult, Lost());
        EXPECT_FALSE(Shown(kResult, "Rect_Defeat/GameButton_Fight")) << prices;
        // Clicks although the button is hidden: the handler must refuse by itself and neither ask
        // for a confirmation nor send the revive.
        Click(kResult, "Rect_Defeat/GameButton_Fight");
        EXPECT_FALSE(Called("window 1118")) << prices;
        EXPECT_FALSE(Called("send msg.CSResurrectBattle")) << prices;
        UITwoManager::HideWindow(kResult);
        CompleteLoads();
    }
    // The constants are shared by all tests, so the original entry is put back as a copy.
    ConfConstants::Put(std::make_shared<ConfConstants>(*kept));
}

// The gems are compared with the price twice, when the button is clicked and again when the dialog
// is confirmed, because they can be spent in between.
TEST_F(BattleResultWindow, ReviveConfirmsWithEnoughGemsAndOffersTheShopWhenShort) {
    Open(kResult, Lost());
    Click(kResult, "Rect_Defeat/GameButton_Fight");
    ASSERT_TRUE(Called("window 1118"));
    auto confirm = std::any_cast<Window_TwiceTokenConfirmScript::Param>(shown);
    EXPECT_EQ(confirm.NeedGemNum, 50);
    // Calls the stored action as the dialog's button would. It is called again below, so it must
    // not depend on being used once.
    confirm.Action_Confirm();
    EXPECT_TRUE(Called("send msg.CSResurrectBattle"));

    PlayerModel::Instance().Gem = 10;  // spent elsewhere before the confirmation
    calls.clear();
    confirm.Action_Confirm();
    EXPECT_FALSE(Called("send msg.CSResurrectBattle"));
    ASSERT_TRUE(Called("window 1114"));
    auto shortDialog = std::any_cast<Window_TwiceNotarizeScript::Param>(shown);
    EXPECT_EQ(shortDialog.TitleID, "UI_Window_TwiceNotarize_12");
    EXPECT_EQ(shortDialog.OpenType, OpenTwiceNotarizeType::OneOK);
    shortDialog.OK();
    // Accepting the shortage dialog opens the shop and closes the result window behind it.
    EXPECT_TRUE(Called("window 2301"));
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
}

// The window closes and leaves for the map first; the dialog with its advice is opened after that
// and stands on its own.
TEST_F(BattleResultWindow, GiveUpClosesAndOffersHeroesOrSummons) {
    Open(kResult, Lost());
    Click(kResult, "Rect_Defeat/GameButton_GiveUp");
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
    EXPECT_TRUE(Called("chapter of 10101"));
    auto p = std::any_cast<Window_TwiceNotarizeScript::Param>(shown);
    EXPECT_EQ(p.TitleID, "defeated_panel_title_001");
    EXPECT_EQ(p.CancelID, "defeated_panel_btn_001");
}

TEST_F(BattleResultWindow, NextStartsTheTrainingDramaOnceOutsideAGuideElseLeavesForTheMap) {
    Param p = Won(0);
    // Level 10203 is the one the training drama belongs to here; the other tests use 10101 and see
    // no drama.
    p.MissonID = 10203;
    Open(kResult, p);
    Click(kResult, "GameButton_Next");
    EXPECT_TRUE(Called("drama 1040001"));
    EXPECT_TRUE(UITwoManager::IsOpen(kResult)) << "the drama starts over the open window";

    // The same click during a guide starts no drama, so it goes straight on to the map and closes
    // the window.
    guide = true;
    calls.clear();
    Click(kResult, "GameButton_Next");
    EXPECT_FALSE(Called("drama 1040001"));
    EXPECT_TRUE(Called("chapter of 10203"));
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
}

// Leaving is put off, not dropped: the level-up window gets the rest of the way as DoNext, and the
// chapter is looked up only when that runs.
TEST_F(BattleResultWindow, NextStopsAtThePlayerLevelUpFirst) {
    PlayerModel::Instance().IsLevelUp = true;
    Open(kResult, Won(0));
    Click(kResult, "GameButton_Next");
    ASSERT_TRUE(Called("window 1143"));
    // Cleared as the window is shown, so that the same level-up isn't announced again.
    EXPECT_FALSE(PlayerModel::Instance().IsLevelUp);
    EXPECT_FALSE(Called("chapter of 10101"));
    std::any_cast<WindowParams::PlayerLevelUp>(shown).DoNext();
    EXPECT_TRUE(Called("chapter of 10101"));
}

TEST_F(BattleResultWindow, ReplayOpensTeamEditingAndComingBackShowsTheResultWithoutANewReveal) {
    Open(kResult, Won(1));
    // Three seconds bring out the gem and the single drop, so the number of items is final when it
    // is noted.
    Run(3.0);
    const std::size_t items = W().Items().size();
    Click(kResult, "GameButton_Replay");
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1209));
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
    calls.clear();
    // Closing team editing through the memory manager is what brings the result window back.
    WindowMemoryManager::HideWindow(1209);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(kResult));
    // The window turned the effect off in its own parameter, so opening it again shows all rows at
    // once and does not report the victory a second time.
    EXPECT_FALSE(W().param().IsShowEffect);
    EXPECT_FALSE(Called("event tga_level_victory"));
    EXPECT_EQ(W().Items().size(), items);
}

// The back key and the give-up button take different ways after a defeat: back looks up the
// chapter like Next and asks nothing.
TEST_F(BattleResultWindow, BackOnALostCampaignLevelLeavesLikeNext) {
    Open(kResult, Lost());
    W().OnBack();
    EXPECT_TRUE(Called("chapter of 10101"));
    EXPECT_FALSE(Called("window 1114")) << "no give-up dialog";
}

// Builds the row without a window, under an object of its own. Ten over the limit makes the store
// full, and false as the last argument of InitUI writes the number at once instead of counting up
// to it.
TEST_F(BattleResultWindow, TokenRowForAFullStoreIsGreyWithTheFullMark) {
    engine::SceneObject* parent = engine::SceneObject::Create();
    PlayerModel::Instance().Mineral = PlayerModel::Instance().Max_Mineral() + 10;
    auto row = TokenForBattleResult::GetTokenItem(parent);
    row->InitUI("icon_resource_iron", 40, false);
    EXPECT_EQ(row->getTokenType(), "Mineral");
    auto at = [&](const char* path) { return &row->Root()->transform().Find(path)->gameObject(); };
    EXPECT_TRUE(at("Rect_Full")->activeSelf());
    EXPECT_EQ(at("Image_Icon")->GetComponent<engine::Graphic>()->color(), TokenForBattleResult::grayColor);
    EXPECT_EQ(at("Text_Nums")->GetComponent<engine::Text>()->text(), "x40");
    EXPECT_FALSE(at("Rect_Effect")->activeSelf());
    // The row goes first, while the parent it hangs under still exists.
    row.reset();
    engine::Object::DestroyImmediate(parent);
}

// Two rows with the same amount run side by side. Both count up, but the level-up lights only the
// exp row.
TEST_F(BattleResultWindow, ExpRowCountsUpOverTwoSecondsAndLightsAfterALevelUp) {
    engine::SceneObject* parent = engine::SceneObject::Create();
    PlayerModel::Instance().IsLevelUp = true;
    auto exp = TokenForBattleResult::GetTokenItem(parent);
    auto food = TokenForBattleResult::GetTokenItem(parent);
    exp->InitUI("icon_resource_exp", 40, true);
    food->InitUI("icon_resource_food", 40, true);
    auto text = [](TokenForBattleResult& r) { return r.Root()->transform().Find("Text_Nums")->gameObject().GetComponent<engine::Text>()->text(); };
    auto lit = [](TokenForBattleResult& r) { return r.Root()->transform().Find("Rect_Effect")->gameObject().activeSelf(); };
    Run(1.0);
    // Halfway through the two seconds the number is still on its way.
    EXPECT_NE(text(*exp), "x40");
    EXPECT_TRUE(lit(*exp)) << "0.3 s after the fill";
    EXPECT_FALSE(lit(*food));
    Run(1.2);
    EXPECT_EQ(text(*exp), "x40");
    EXPECT_NEAR(exp->BarValue(), 0.5f, 1e-6);
    // A count whose float end is 2^31 still ends on its own number.
    food->InitUI("icon_resource_food", std::numeric_limits<std::int32_t>::max(), true);
    Run(2.2);
    EXPECT_EQ(text(*food), "x2147483647");
    exp.reset();
    food.reset();
    engine::Object::DestroyImmediate(parent);
}

// Each result has its own banner, at its own height and at the same scale. The animation plays
// once on track 1 and starts from 0.95 s or later, so its beginning is not seen.
TEST_F(BattleResultWindow, VictoryBannerEntersLateAndTheDefeatBannerSitsLower) {
    struct Case {
        Param param;
        const char* name;
        float y;
    };
    for (const Case& c : {Case{Won(0), "shengliSpine", -35.0f}, Case{Lost(), "shibaiSpine", -156.0f}}) {
        Open(kResult, c.param);
        engine::SceneObject* banner = W().Banner();
        ASSERT_NE(banner, nullptr) << c.name;
        // Looks for the name at position 0 only, so the object's name may go on after it.
        EXPECT_EQ(banner->name().rfind(c.name, 0), 0u) << banner->name();
        EXPECT_FLOAT_EQ(banner->transform().localPosition().y, c.y);
        EXPECT_FLOAT_EQ(banner->transform().localScale().x, 70.0f);
        auto* skeleton = banner->GetComponent<engine::SkeletalAnimation>();
        ASSERT_NE(skeleton, nullptr);
        engine::TrackEntry* track = skeleton->GetCurrent(1);
        ASSERT_NE(track, nullptr);
        EXPECT_FALSE(track->loop);
        EXPECT_GE(track->trackTime(), 0.95f);
        UITwoManager::HideWindow(kResult);
        CompleteLoads();
    }
    Open(kResult, Won(0));
    // The banner's parent holds one child after three openings, so earlier banners have been
    // removed.
    EXPECT_EQ(W().Banner()->transform().parent()->childCount(), 1) << "a new opening replaces the old banner";
}

// The banner's pictures as they stand once it has played, in the window's space: the level's name
// under it must stay clear of the whole banner, for a victory and for a defeat alike.
TEST_F(BattleResultWindow, TheLevelsNameStandsClearOfTheBannerOnceItHasPlayed) {
    // Puts the banner into its final pose and returns the box around its visible pictures in world
    // space. The flag is false when nothing could be drawn, which keeps an empty box from passing
    // as one that overlaps nothing.
    const auto drawnBox = [](engine::SceneObject& banner) {
        engine::Rect box{};
        bool any = false;
        auto* skeleton = banner.GetComponent<engine::SkeletalAnimation>();
        if (!skeleton || !skeleton->skeletonData()) return std::make_pair(box, any);
        // The bones and pictures come from the skeleton file the art generator draws at build time.
        const std::string name = skeleton->skeletonData()->name;
        const std::string path = std::string(std::getenv("GAME_BINARY_DIR")) + "/generated/assets/TavoskAssets/Spine/" + name + ".json";
        std::ifstream in(path);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Works on a copy, so the skeleton data that the window's own banner was loaded with is
        // not changed for others.
        auto data = std::make_shared<engine::SkeletonData>(*skeleton->skeletonData());
        data->TakeFileParts(*engine::SkeletonData::FromJson(text, path));
        skeleton->set_skeletonData(data);
        if (!data->drawable()) return std::make_pair(box, any);
        // Ten seconds lies beyond the end of the animation. As it does not loop, the pose stays at
        // its last frame.
        if (engine::TrackEntry* track = skeleton->SetAnimation(1, "animation", false)) track->set_trackTime(10.0f);
        skeleton->UpdatePose();
        const engine::SkeletonPose& pose = skeleton->pose();
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (std::size_t i = 0; i < data->slots.size() && i < pose.slots().size(); ++i) {
            const engine::AttachmentData* a = data->FindAttachment(pose.slots()[i].attachment);
            // A slot without a picture, or one faded out completely, covers nothing and must not
            // widen the box.
            if (!a || pose.slots()[i].color.a <= 0.0f) continue;
            const engine::Affine2& bone = pose.bones()[static_cast<std::size_t>(data->slots[i].bone)].world;
            // The picture has a place and a turn of its own inside its bone, so both transforms
            // are joined before its corners are taken.
            const engine::Affine2 at = bone * engine::Affine2::Of(a->x, a->y, a->rotation, 1.0f, 1.0f);
            // All four corners are needed: once a picture is turned, two opposite ones no longer
            // give its extent.
            for (const engine::Vector2 corner : {engine::Vector2{-a->width / 2, -a->height / 2}, engine::Vector2{a->width / 2, -a->height / 2},
                                                 engine::Vector2{-a->width / 2, a->height / 2}, engine::Vector2{a->width / 2, a->height / 2}}) {
                const engine::Vector2 local = at.Apply(corner);
                const engine::Vector3 world = banner.transform().TransformPoint({local.x, local.y, 0.0f});
                // The first corner sets all four edges. Starting from 0 would stretch the box to
                // the origin.
                if (!any) x0 = x1 = world.x, y0 = y1 = world.y;
                x0 = std::min(x0, world.x), x1 = std::max(x1, world.x), y0 = std::min(y0, world.y), y1 = std::max(y1, world.y);
                any = true;
            }
        }
        return std::make_pair(engine::Rect{x0, y0, x1 - x0, y1 - y0}, any);
    };
    for (const auto& [param, what] : {std::pair{Won(0), "victory"}, std::pair{Lost(), "defeat"}}) {
        Open(kResult, param);
        engine::SceneObject* banner = W().Banner();
        ASSERT_NE(banner, nullptr) << what;
        const auto [box, drawn] = drawnBox(*banner);
        ASSERT_TRUE(drawn) << what << ": the banner draws its skeleton's pictures";
        // The level name is measured in world space as well, which makes the two boxes comparable.
        const engine::Rect name = Find<engine::RectTransform>(kResult, "Rect_Top/Text_MissionName")->worldRect();
        EXPECT_FALSE(box.Overlaps(name)) << what << ": banner y " << box.y << ".." << box.yMax() << ", level name " << name.y << ".."
                                         << name.yMax();
        UITwoManager::HideWindow(kResult);
        CompleteLoads();
    }
}

TEST_F(BattleResultWindow, GainedHeroesThenTroopsShowAfterTheDropsAndTheLastTroopDropsTheSkipSurface) {
    // Hero 10001 (4 stars), an unknown hero that is left out, then troop 1 (1 star).
    Open(kResult, WonUnits({{3, 10001}, {3, 99999}, {4, 1}}));
    EXPECT_FALSE(Shown(kResult, "Rect_VicTory/Rect_HeroAndTroop/Text_NoHeroOrTroop"));
    // After about a second the gem and the one drop are out, while the units have not begun.
    Run(1.05);
    EXPECT_EQ(W().Items().size(), 2u);
    EXPECT_TRUE(W().Units().empty()) << "units wait for the drops";
    Run(4.0);
    // Three units were won, but hero 99999 has no entry in the sample game and leaves neither a
    // row nor a gap.
    ASSERT_EQ(W().Units().size(), 2u);
    EXPECT_FALSE(SkipUp());
    EXPECT_TRUE(W().Revealed());
    HeroOrTroopForBattleResult& hero = *W().Units()[0];
    // A row stands for a hero or a troop, never both: the pointer of the other kind stays null and
    // its part of the row is hidden.
    HeroOrTroopForBattleResult& troop = *W().Units()[1];
    ASSERT_NE(hero.HeroData, nullptr);
    EXPECT_EQ(troop.HeroData, nullptr);
    EXPECT_TRUE(PartOf(hero, "Rect_HeroInfo").activeSelf());
    EXPECT_FALSE(PartOf(hero, "Rect_TroopInfo").activeSelf());
    EXPECT_TRUE(PartOf(troop, "Rect_TroopInfo").activeSelf());
    auto stars = [](HeroOrTroopForBattleResult& row) {
        int n = 0;
        engine::Transform& marks = PartOf(row, "Rect_Stars").transform();
        // Each star is an object of its own, so the visible ones are counted; true adds 1.
        for (int i = 0; i < marks.childCount(); ++i) n += marks.GetChild(i)->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(stars(hero), 4);
    EXPECT_EQ(stars(troop), 1);
    EXPECT_EQ(PartOf(hero, "Rect_HeroInfo/Image_HeroIcon1").GetComponent<engine::Graphic>()->color().a, 0.0f)
        << "the flash has faded";
}

// The troop is given before the hero to show that the rows are sorted by kind. Skipping at 0.1 s
// comes before the first drop, so the units are built without their part of the reveal having
// started.
TEST_F(BattleResultWindow, SkipBeforeTheDropsStartShowsTheUnitsToo) {
    Open(kResult, WonUnits({{4, 1}, {3, 10001}}));
    Run(0.1);
    Click(kResult, "GameButton_EffectBg");
    ASSERT_EQ(W().Units().size(), 2u);
    EXPECT_NE(W().Units()[0]->HeroData, nullptr) << "heroes first, then troops";
    EXPECT_NE(W().Units()[1]->TroopData, nullptr);
    EXPECT_FALSE(PartOf(*W().Units()[0], "Animation_Hero").activeSelf());
    EXPECT_TRUE(W().Revealed());
    // Enough time for the whole reveal, so a unit step that was still waiting would add rows.
    Run(6.0);
    EXPECT_EQ(W().Units().size(), 2u);
}

TEST_F(BattleResultWindow, UnitRowTapsOpenTheHeroOrTroopInfo) {
    Open(kResult, WonUnits({{3, 10001}, {4, 1}}));
    // Skips at once, because the rows have to exist before they can be tapped.
    Click(kResult, "GameButton_EffectBg");
    W().Units()[0]->onHandleClickHero();
    ASSERT_TRUE(Called("window 1204"));
    const auto hero = std::any_cast<WindowParams::HeroInfo>(shown);
    // Compares pointers: the info window gets the very hero the row shows, not one made anew from
    // its number.
    EXPECT_EQ(hero.HeroData, W().Units()[0]->HeroData);
    EXPECT_EQ(hero.OpenHeroInfoType, OpenHeroInfoType::FromBattleResult);
    W().Units()[1]->onHandleClickTroop();
    ASSERT_TRUE(Called("window 1112"));
    EXPECT_EQ(std::any_cast<WindowParams::TroopInfo>(shown).OpenTroopInfoType, 3);
    calls.clear();
    // The tap handlers exist on both kinds of row, so the wrong one must do nothing instead of
    // opening a window without data.
    W().Units()[0]->onHandleClickTroop();
    EXPECT_TRUE(calls.empty()) << "a hero row has no troop";
}

// Three things must hold together: the level is the last of its chapter, the house is full, and
// the home has something to upgrade. The map is then refreshed, and the offer comes after the
// window has closed.
TEST_F(BattleResultWindow, NextAfterAChaptersLastLevelRefreshesTheMapAndOffersTheFullHouse) {
    auto& m = Window_BattleResultScript::Models();
    m.WorldMapModelIsLastLevel.Install([](int) { return true; });
    m.WorldMapModelRefreshWorldMapPoint.Install([this] { calls.push_back("refresh map"); });
    // Answers true for building 2 on grid 2 only, so the offer appears only if the window asks for
    // exactly that pair.
    m.HomeModelCheckJumpUpgradableBuildingOrGrid.Install([](int building, int grid) { return building == 2 && grid == 2; });
    PlayerModel::Instance().PeopleNum = PlayerModel::Instance().Max_PeopleNum();
    Open(kResult, Won(0));
    Click(kResult, "GameButton_Next");
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
    EXPECT_TRUE(Called("refresh map"));
    EXPECT_TRUE(JumpManager::Instance().ChangeToScreenIsWorldMap());
    ASSERT_TRUE(Called("window 1120"));
    const auto full = std::any_cast<Window_TwiceNotarize2Script::Param>(shown);
    EXPECT_EQ(full.TitleID, "house_full_title_001");
    EXPECT_EQ(full.NotarizeID, "house_full_btn_002");
    EXPECT_TRUE(full.IsCancelEnable);
}

TEST_F(BattleResultWindow, QuestNextPlaysTheEndPlotAndGiveUpSkipsIt) {
    BattleHooks::CurQuestId.Install([] { return 7; });
    Window_BattleResultScript::Models().QuestInfoPlayEndPlot.Install(
        [this](int quest, int level) { calls.push_back("plot " + std::to_string(quest) + " " + std::to_string(level)); });
    // Takes a level the sample game really has, instead of fixing a number that the table might
    // not hold.
    const std::int32_t level = ConfActiveInfo::array.front()->sn;
    for (bool win : {true, false}) {
        Param p = win ? Won(0) : Lost();
        p.BattleType = BattleType::QUEST_ACTIVITY_LEVEL;
        p.MissonID = level;
        calls.clear();
        Open(kResult, p);
        EXPECT_FALSE(Called("event tga_level_victory")) << "quest levels send no campaign analytics";
        Click(kResult, win ? "GameButton_QuestNext" : "Rect_Defeat/GameButton_GiveUp");
        EXPECT_FALSE(UITwoManager::IsOpen(kResult));
        // The plot is expected after the victory and must be missing after giving up, so win
        // itself is the expected value.
        EXPECT_EQ(Called("plot 7 " + std::to_string(level)), win);
        // Both ways lead to the same screen, whether the end plot was played or not.
        EXPECT_EQ(JumpManager::Instance().ChangeToScreen(), 6);
        // Forgets the screen change, so the second round can't pass on the value of the first.
        JumpManager::Instance().ResetRun();
        CompleteLoads();
    }
}

// The video is offered when the game switch is on and today's count is under the limit. Otherwise
// giving up closes the window and shows the usual dialog.
TEST_F(BattleResultWindow, GiveUpOffersTheEnergyVideoUntilTodaysLimit) {
    msg::DGameSwitch on;
    on.set_switchkey("watch_ads_get_energy_passageway_open");
    on.set_switchvalue("1");
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
    *switches.Add() = on;
    ApplicationModel::Instance().SetSwitch(switches);
    int watched = 3;
    // Answers for type 2 only and reads watched by reference, so the loop below can raise the
    // count without installing the hook again.
    Window_BattleResultScript::Models().AdModelUseCount.Install([&watched](int type) { return type == 2 ? watched : 0; });
    Open(kResult, Lost());
    Click(kResult, "Rect_Defeat/GameButton_GiveUp");
    ASSERT_TRUE(Called("window 2704"));
    EXPECT_EQ(std::any_cast<WindowParams::PveGiveUpAd>(shown).Id, 10101);
    // The result window stays open under the video offer, unlike after a plain give-up.
    EXPECT_TRUE(UITwoManager::IsOpen(kResult));

    // At the limit, and past it (the limit lowered during the day), the day's videos are used up.
    const int limit = ConfConstants::AdReturnEnergyDailyLimit();
    // Both the exact limit and one above it must refuse, so the comparison has to be "at least",
    // not "equal".
    for (int used : {limit, limit + 1}) {
        watched = used;
        // The window is still open from the video offer in the first round; that round closes it,
        // so the second has to open it again.
        if (!UITwoManager::IsOpen(kResult)) Open(kResult, Lost());
        calls.clear();
        Click(kResult, "Rect_Defeat/GameButton_GiveUp");
        EXPECT_FALSE(Called("window 2704")) << used;
        EXPECT_FALSE(UITwoManager::IsOpen(kResult)) << used;
        EXPECT_TRUE(Called("window 1114")) << used;
    }
    // The switch is kept in a singleton, so it is turned off again for the tests that expect the
    // usual dialog.
    switches.Mutable(0)->set_switchvalue("0");
    ApplicationModel::Instance().SetSwitch(switches);
}

}  // namespace
