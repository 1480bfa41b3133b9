// The troop windows on the sample troops: the card's lock and stats, the level-up's preview, cap,
// picks, confirms and requests, the result's way back, the animation's sounds, callback and tap, a
// stat line's value, gain and colours.
#include "TroopWindowFixture.h"

#include <limits>
#include <string>

#include "config/NamedRows.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "engine/Graphic.h"
#include "features/viewparts/RaidsHeroItemInfoScript.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TroopBuffScript.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/resource.pb.h"
#include "protocol/schema/troop.pb.h"
#include "ui/LanguageManager.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
// A troop as the server describes it.
msg::DTroop D(int id, int confId, int level, bool locked = false, int exp = 0) {
    msg::DTroop d;
    d.set_id(id);
    d.set_confid(confId);
    d.set_level(level);
    d.set_exp(exp);
    d.set_locked(locked);
    return d;
}
constexpr int kRedTwoStar = 21101, kRedThreeStar = 31101;
// Expected texts are looked up by key at run time, so the checks hold whatever wording the
// language table gives.
std::string Key(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }
}  // namespace

class TroopWindows : public TroopWindowTest {
protected:
    // Eleven spare red two-star troops at level 1 (33 experience each), in no team.
    void AddMaterials(int count = 11) {
        // The ids run from 300 to 299 + count, so the default eleven take 300 to 310 and leave 311
        // free for a test's own troop. Tests pick them by these ids.
        for (int i = 0; i < count; ++i) Store(D(300 + i, kRedTwoStar, 1));
    }
    // The troop must be in the store before this call, since the window's parameter is built from
    // Troop(troopId). One frame runs before the window is handed out. The result can be null, so
    // callers assert it before they pick.
    Window_TroopLevelUpScript* OpenLevelUp(int troopId) {
        Open(1125, std::any(Window_TroopLevelUpScript::Param{Troop(troopId)}));
        Frame();
        return Opened<Window_TroopLevelUpScript>(1125);
    }
    // TextAt needs the full path in the window. The prefix here lets the tests name just the part
    // below the troop panel.
    static std::string LevelUpText(const std::string& path) {
        return TextAt(1125, "Image_Bgbb/Rect_TroopInfo/" + path);
    }
};

// Troop 100 is locked, so a card opened from the bag shows GameButton_Lock alone, and a click on
// it asks for the opposite state: the request carries locked = false. The second half opens the
// same troop from other places, where neither button may appear.
TEST_F(TroopWindows, TheCardShowsTheLockByOpenerAndSendsTheOtherState) {
    Store(D(100, kRedTwoStar, 1, true));
    Open(1112, std::any(Window_TroopInfoScript::ParamOf(Troop(100), OpenTroopInfoType::FromBag)));
    Frame();
    EXPECT_TRUE(OnScreen(1112, "GameButton_Lock"));
    EXPECT_FALSE(OnScreen(1112, "GameButton_UnLock"));
    Click(1112, "GameButton_Lock");
    const auto locks = SentOf<msg::CSTroopLock>("msg.CSTroopLock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].targetid(), 100);
    EXPECT_FALSE(locks[0].locked());
    // The new state arrives as the troop's update and the card follows it.
    Store(D(100, kRedTwoStar, 1, false));
    // No frame is run between the store's update and these checks, so the open card has to swap
    // its buttons on the update itself, not on a later reopen.
    EXPECT_FALSE(OnScreen(1112, "GameButton_Lock"));
    EXPECT_TRUE(OnScreen(1112, "GameButton_UnLock"));

    struct Row {
        OpenTroopInfoType type;
        bool lock, summon;
    };
    for (const Row& r : {Row{OpenTroopInfoType::FromEditTeam, false, false}, Row{OpenTroopInfoType::FromBattleResult, false, false},
                         Row{OpenTroopInfoType::FromRaidsPlayerInfo, false, false}, Row{OpenTroopInfoType::FromSummon, false, true}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        // Hiding the card first makes each row a fresh opening with its own opener type; otherwise
        // the state left by the row before could satisfy the checks.
        UITwoManager::HideWindow(1112);
        Open(1112, std::any(Window_TroopInfoScript::ParamOf(Troop(100), r.type)));
        Frame();
        EXPECT_FALSE(OnScreen(1112, "GameButton_Lock"));
        EXPECT_FALSE(OnScreen(1112, "GameButton_UnLock"));
        EXPECT_EQ(OnScreen(1112, "SummonInfoObj"), r.summon);
    }
}

// A troop tapped in a raid view is another player's: its card offers no lock.
TEST_F(TroopWindows, ARaidViewsTroopOpensTheCardWithoutTheLock) {
    // The troop is stored as locked on purpose. Opened from the bag it would show GameButton_Lock,
    // so the missing button below comes from the opener and not from the troop's state.
    Store(D(100, kRedTwoStar, 1, true));
    auto* cell = RaidsTroopsItemScript::GetTroopsItem(nullptr, RaidsTroopsItemScript::TemplateName);
    ASSERT_TRUE(cell);
    cell->InitUI(Troop(100), {}, {}, 0);
    // The tap is made by calling the handler directly. It asks for window 1112, which is there
    // only after the pending loads are completed, hence CompleteLoads before the frame and the
    // lookup.
    cell->OnClick();
    CompleteLoads();
    Frame();
    const auto* card = Opened<Window_TroopInfoScript>(1112);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->troopData(), Troop(100));
    EXPECT_FALSE(OnScreen(1112, "GameButton_Lock"));
    EXPECT_FALSE(OnScreen(1112, "GameButton_UnLock"));
    // The cell was created with a null parent, so no window takes it down when it closes; the test
    // has to destroy it itself.
    engine::Object::DestroyImmediate(&cell->gameObject());
}

TEST_F(TroopWindows, TheCardShowsTheNonZeroStatsOfAHeldTroopAndThreeOfADefaultOne) {
    // Level 2 of stat line 1: 4, 4, 6, 1, 0, 0.
    Store(D(100, kRedTwoStar, 2));
    Open(1112, std::any(Window_TroopInfoScript::ParamOf(Troop(100), OpenTroopInfoType::FromBag)));
    Frame();
    // Four of the six stats at level 2 are non-zero (4, 4, 6, 1), so rows 1 to 4 show and rows 5
    // and 6 stay hidden. Row 3 then has to carry the third stat, 6.
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(OnScreen(1112, "Rect_TroopProperty/Rect_Buff" + std::to_string(row)), row <= 4) << row;
    EXPECT_EQ(TextAt(1112, "Rect_TroopProperty/Rect_Buff3/Text"), LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_16", 6));
    // The default red troop is no troop of the store: its config row's first three, whatever its id.
    auto fallback = TroopModel::Instance().GetHeroCarryTroopData(0, 1);
    UITwoManager::HideWindow(1112);
    Open(1112, std::any(Window_TroopInfoScript::ParamOf(fallback, OpenTroopInfoType::None)));
    Frame();
    // A row's visibility follows a different rule here: the first three rows show for a troop that
    // is not held, so row 4, visible on the card before, must now be hidden.
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(OnScreen(1112, "Rect_TroopProperty/Rect_Buff" + std::to_string(row)), row <= 3) << row;
}

TEST_F(TroopWindows, PicksPreviewTheWalkUpToTheCapAndThenAreRefused) {
    AddMaterials();
    // Troop 100: two stars, level 1 of a cap of 4 at magic level 1; 70, 80, 90 to the cap.
    Window_TroopLevelUpScript* w = OpenLevelUp(100);
    ASSERT_NE(w, nullptr);
    // The room to rise is the cap less the troop's level: 4 - 1 = 3.
    EXPECT_EQ(w->maxAddLevel(), 3);
    // Candidates: the same element only, never the target itself.
    for (const auto& t : w->candidates()) {
        EXPECT_NE(t->ID, 100);
        EXPECT_EQ(t->ConfTroops->relation, 1);
    }
    // Three materials give 3 x 33 = 99 experience. Level 2 takes 70 of it and 29 is left towards
    // the next 80. The food price of 135 is 45 for each material.
    for (int i = 0; i < 3; ++i) w->Pick(Troop(300 + i));
    EXPECT_EQ(w->walk().levels, 1);  // 99: level 2 reached with 29 of 80
    EXPECT_EQ(w->walk().rest, 29);
    EXPECT_EQ(LevelUpText("Text_Selected"), "3/10");
    EXPECT_EQ(LevelUpText("Rect_Tok/Text_CostNums"), "135");
    EXPECT_EQ(LevelUpText("Image_Bg/Text_SliderExp"), "29/80");
    EXPECT_FALSE(Window_TroopLevelUpScript::IsMax);
    // Five more make eight materials and 8 x 33 = 264 experience, past the 70 + 80 + 90 = 240
    // needed for the cap. Seven would give 231 and stop at level 3, so the eighth pick is the one
    // that sets IsMax.
    for (int i = 3; i < 8; ++i) w->Pick(Troop(300 + i));
    EXPECT_EQ(w->walk().levels, 3);
    EXPECT_TRUE(Window_TroopLevelUpScript::IsMax);
    EXPECT_EQ(LevelUpText("Image_Bg/Text_SliderExp"), Key("UI_Window_HeroLevelUp_13"));
    // At the cap a new pick is refused with the tip; an unpick still works.
    w->Pick(Troop(308));
    EXPECT_EQ(Window_TroopLevelUpScript::ReturnTroopDatas.size(), 8u);
    // Pick works as a toggle: a troop already chosen is taken out again. This has to work at the
    // cap too, or a full choice could not be changed.
    w->Pick(Troop(307));
    EXPECT_EQ(Window_TroopLevelUpScript::ReturnTroopDatas.size(), 7u);
    EXPECT_FALSE(Window_TroopLevelUpScript::IsMax);
    // The gains of the level reached: stat line 1 from level 1 (2, 2, 3) to level 3 (6, 6, 9, 1, 1).
    EXPECT_EQ(Window_TroopLevelUpScript::getAddBuffNum("buff1"), 4);
    EXPECT_EQ(Window_TroopLevelUpScript::getAddBuffNum("buff4"), 1);
    EXPECT_EQ(Window_TroopLevelUpScript::getAddBuffNum("buff6"), 0);
}

TEST_F(TroopWindows, TenMaterialsAtMostAndNeverAProtectedTroop) {
    AddMaterials();
    // With the cap of 4 from magic level 1, picks would be refused after the eighth material, and
    // the limit of ten could not be reached. The higher cap leaves the count as the limit under
    // test.
    SetMagicLevel(3);  // a cap of 10
    Store(D(311, kRedTwoStar, 1, true));
    Window_TroopLevelUpScript* w = OpenLevelUp(100);
    ASSERT_NE(w, nullptr);
    // Troop 311 has the same config id and level as the accepted materials and differs only in its
    // lock, so the lock alone explains the refusal.
    w->Pick(Troop(311));
    EXPECT_TRUE(Window_TroopLevelUpScript::ReturnTroopDatas.empty()) << "a locked troop is never eaten";
    // Troop 101 serves in a saved team (and is of another element anyway): troop 102 likewise.
    for (int i = 0; i < 11; ++i) w->Pick(Troop(300 + i));
    // Eleven picks are tried and troop 310, the last, is turned away, with the ten before it kept.
    EXPECT_EQ(Window_TroopLevelUpScript::ReturnTroopDatas.size(), 10u);
    EXPECT_EQ(LevelUpText("Text_Selected"), "10/10");
}

TEST_F(TroopWindows, TheTwoConfirmsThenTheRequestOrTheFoodPurchase) {
    Store(D(105, kRedThreeStar, 1));
    Window_TroopLevelUpScript* w = OpenLevelUp(100);
    ASSERT_NE(w, nullptr);
    // The chosen troop has three stars and the target two, which is what brings up the rarity
    // confirm. The tests that pick two-star materials go on without it.
    w->Pick(Troop(105));
    w->OnClickTroopUpgrade();
    CompleteLoads();
    ASSERT_NE(Get(1127), nullptr);
    // The pointer form of any_cast gives null when the window holds another parameter type, so a
    // mismatch fails the next assertion instead of throwing.
    const auto* confirm = std::any_cast<Window_RedTwiceNotarizeScript::Param>(&Get(1127)->Data());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->InfoID, Key("level_up_high_rarity_desc_002"));
    EXPECT_EQ(Sent("msg.CSTroopUpgrade"), 0);
    // Calling the stored callback stands for the player's yes. Nothing has been sent up to here,
    // and with enough food the request follows at once, without the purchase window.
    confirm->YesAc();
    const auto requests = SentOf<msg::CSTroopUpgrade>("msg.CSTroopUpgrade");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].targetid(), 100);
    ASSERT_EQ(requests[0].useids_size(), 1);
    EXPECT_EQ(requests[0].useids(0), 105);

    // Food short by any amount: the purchase window with the gem price of the shortfall, then the
    // exchange with the target first.
    UITwoManager::HideWindow(1125);
    // One material costs 45 food, so 10 in stock leaves 35 short. The purchase window names the
    // whole price, 45, while the gem price is worked out from the 35 alone.
    PlayerModel::Instance().Food = 10;
    w = OpenLevelUp(100);
    w->Pick(Troop(105));
    w->OnClickTroopUpgrade();
    CompleteLoads();
    std::any_cast<Window_RedTwiceNotarizeScript::Param>(Get(1127)->Data()).YesAc();
    CompleteLoads();
    ASSERT_NE(Get(1514), nullptr);
    const auto* buy = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&Get(1514)->Data());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->ConfGameResourceSn, 2);
    EXPECT_EQ(buy->NeedTokenNum, 45);
    EXPECT_EQ(buy->NeedGemNum, PlayerModel::GetLackTokForGem(35, PlayerModel::Instance().TableFood));
    buy->ac();
    const auto exchanges = SentOf<msg::CSExchangeFunc>("msg.CSExchangeFunc");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].functype(), 8);
    // Two parameters mean the target and one eaten troop. Troop 105 was also picked in the earlier
    // opening, so this count shows too that the reopened window did not keep the old pick.
    ASSERT_EQ(exchanges[0].params_size(), 2);
    EXPECT_EQ(exchanges[0].params(0), 100);
    EXPECT_EQ(exchanges[0].params(1), 105);
    // The count stays at the one request from the first half: buying the food sends the exchange
    // in place of an upgrade request, not in addition to it.
    EXPECT_EQ(Sent("msg.CSTroopUpgrade"), 1);
}

TEST_F(TroopWindows, ARefusedLevelUpKeepsTheWindowWithItsPicks) {
    AddMaterials(3);
    Window_TroopLevelUpScript* w = OpenLevelUp(100);
    ASSERT_NE(w, nullptr);
    // The picks are made in reverse id order, so the last check can tell that the request lists
    // materials as they were picked, 301 then 300, and that the refusal did not reorder them.
    w->Pick(Troop(301));
    w->Pick(Troop(300));
    w->OnClickTroopUpgrade();
    ASSERT_EQ(Sent("msg.CSTroopUpgrade"), 1);
    msg::SCTroopUpgrade refused;
    refused.set_result(false);
    refused.set_errorcode(3);
    // The reply is handed straight to the handler, as if it had come from the server. With result
    // false the window must stay open and its choice must survive.
    SCTroopHandler().OnSCTroopUpgrade(refused);
    Frame();
    EXPECT_TRUE(UITwoManager::IsOpen(1125));
    EXPECT_EQ(LevelUpText("Text_Selected"), "2/10");
    // The same choice can be sent again as it stands.
    w->OnClickTroopUpgrade();
    const auto requests = SentOf<msg::CSTroopUpgrade>("msg.CSTroopUpgrade");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(std::vector<int>(requests[1].useids().begin(), requests[1].useids().end()), (std::vector<int>{301, 300}));
}

// Five candidates a line at their own 218 x 268 and 2.3 apart are wider than the list's area: the
// line is drawn smaller as a whole, each card inside the area and none over its neighbour.
TEST_F(TroopWindows, AFullLineOfCandidatesStandsInsideTheListArea) {
    AddMaterials();
    ASSERT_NE(OpenLevelUp(100), nullptr);
    auto* area = Find<engine::RectTransform>(1125, "scrollViewLoop_TroopLoopList");
    auto* content = Find<engine::RectTransform>(1125, "scrollViewLoop_TroopLoopList/Content");
    ASSERT_TRUE(area && content);
    // Ten cards are two full lines of five, so the first line measured below is known to be
    // complete.
    ASSERT_GE(content->gameObject().childCount(), 10);
    const auto span = [](const engine::RectTransform& r) {
        const auto c = r.GetWorldCorners();  // lower left, upper left, upper right, lower right
        return std::pair{c[0].x, c[2].x};
    };
    const auto [left, right] = span(*area);
    // The variable holds the right edge of the card before. It starts half a unit left of the area
    // as a rounding allowance, so the first card is checked against the area and each later one
    // against its neighbour.
    float end = left - 0.5f;
    for (int i = 0; i < 5; ++i) {
        auto* card = dynamic_cast<engine::RectTransform*>(&content->gameObject().GetChild(i)->transform());
        ASSERT_NE(card, nullptr);
        // The card's own width stays 218 while its world corners are closer together. The line is
        // therefore shrunk by scale, and the sizes inside a card keep their proportions.
        EXPECT_FLOAT_EQ(card->rect().width, 218);
        const auto [x0, x1] = span(*card);
        EXPECT_GE(x0, end) << "card " << i;
        end = x1;
    }
    EXPECT_LE(end, right + 0.5f);
    EXPECT_NEAR(end - left, right - left, 1.0f) << "the line fills the area's width";
}

TEST_F(TroopWindows, AFoodPricePastTheInt32RangeIsAskedAtItsEnd) {
    // Every level's food raised to 1.5e9 a material: two materials cost 3e9.
    std::vector<table_fixture::NamedRow> rows;
    // Each row is copied as text with only cardFood changed, so experience and caps stay those of
    // the sample. The copies are complete before LoadNamed replaces the table they were read from.
    for (const auto& r : ConfTroopsUpLevel::array)
        rows.push_back({{"sn", std::to_string(r->sn)}, {"star", std::to_string(r->star)}, {"level", std::to_string(r->level)},
                        {"upgradeExp", std::to_string(r->upgradeExp)}, {"cardFood", "1500000000"},
                        {"supplyExp", std::to_string(r->supplyExp)}, {"campLimit", std::to_string(r->campLimit)}});
    // The destructor reloads the sample table even when an ASSERT leaves the test early. Without
    // it the raised prices would reach the tests that run afterwards.
    struct Restore {
        ~Restore() { table_fixture::LoadSample<ConfTroopsUpLevel>(); }
    } restore;
    table_fixture::LoadNamed<ConfTroopsUpLevel>(rows);
    AddMaterials(2);
    Window_TroopLevelUpScript* w = OpenLevelUp(100);
    ASSERT_NE(w, nullptr);
    w->Pick(Troop(300));
    w->Pick(Troop(301));
    w->OnClickTroopUpgrade();
    CompleteLoads();
    ASSERT_NE(Get(1514), nullptr);
    const auto* buy = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&Get(1514)->Data());
    ASSERT_NE(buy, nullptr);
    // The price of 3,000,000,000 does not fit an int32, so the window's number is held at
    // 2,147,483,647. The gem price must still come from the full 64-bit shortfall and not from the
    // held number.
    EXPECT_EQ(buy->NeedTokenNum, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(buy->NeedGemNum, PlayerModel::GetLackTokForGem(3'000'000'000 - PlayerModel::Instance().Food, PlayerModel::Instance().TableFood));
}

TEST_F(TroopWindows, ATroopAtItsCapOrWithoutAMagicBuildingCannotRise) {
    AddMaterials(1);
    Store(D(104, kRedTwoStar, 4));
    // The case with the building has to come first, because clearing the home model is not undone
    // inside the loop. Troop 104 stands at the cap of 4; troop 100 is at level 1 and is stopped
    // only by the missing building.
    for (bool magic : {true, false}) {
        SCOPED_TRACE(magic);
        if (!magic) HomeModel::Instance().Clear();
        Window_TroopLevelUpScript* w = OpenLevelUp(magic ? 104 : 100);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Window_TroopLevelUpScript::IsMax);
        if (magic) {
            EXPECT_EQ(LevelUpText("Image_Bg/Text_SliderExp"), Key("UI_Window_HeroLevelUp_13"));
        } else {
            // No cap is not the top level: the troop's own experience and why it cannot rise.
            EXPECT_EQ(LevelUpText("Image_Bg/Text_SliderExp"), "0/70");
            EXPECT_EQ(LevelUpText("Image_Bg/Text_Info"), Key("barracks_level_up_panel_desc_004"));
        }
        w->Pick(Troop(300));
        EXPECT_TRUE(Window_TroopLevelUpScript::ReturnTroopDatas.empty());
        auto* button = Find<GameButton>(1125, "Image_Bgbb/Rect_TroopInfo/GameButton_LevelUp");
        ASSERT_NE(button, nullptr);
        // IsMax, the refused pick and the disabled button must agree in both cases, though the
        // reason shown to the player differs.
        EXPECT_FALSE(button->IsButtonEnable);
        UITwoManager::HideWindow(1125);
    }
}

TEST_F(TroopWindows, TheResultLeadsBackToTheLevelUpBelowTheCapAndToTheListAtIt) {
    struct Case {
        int newLevel;
        int opens;
    };
    // A level from the wire at the int's ends neither wraps the gain nor the room left below the cap.
    for (const Case& c : {Case{1, 1125}, Case{3, 1125}, Case{4, 1124}, Case{std::numeric_limits<int>::min(), 1125},
                          Case{std::numeric_limits<int>::max(), 1124}}) {
        SCOPED_TRACE(c.newLevel);
        WindowParams::LevelUpResult result;
        result.lvelUpResultType = LvelUpResultType::Troop;
        result.OldTroopData = Troop(100);
        auto fresh = std::make_shared<TroopData>();
        ASSERT_TRUE(fresh->InitDataByDTroop(D(100, kRedTwoStar, c.newLevel)));
        result.NewTroopData = fresh;
        Open(1126, std::any(result));
        Frame();
        auto* gained = Find<engine::Text>(1126, "Rect_HeroInfo/Image_Bg/Text_AddLevel");
        ASSERT_NE(gained, nullptr);
        // The subtraction is done in 64 bits because the lowest int less 1 is -2,147,483,649,
        // which an int cannot hold.
        EXPECT_EQ(gained->text(), LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUp_12", std::int64_t{c.newLevel} - 1));
        // Grey belongs to a gain of exactly zero, the case where the level is still 1. The other
        // cases, the negative gain included, are drawn in the second colour.
        EXPECT_EQ(gained->color(), c.newLevel == 1 ? hero_view::Html("#999999") : hero_view::Html("#45E34E"));
        Click(1126, "Rect_HeroInfo/GameButton_OK");
        CompleteLoads();
        Frame();
        EXPECT_NE(UITwoManager::GetWindow(c.opens), nullptr);
        EXPECT_TRUE(UITwoManager::GetWindow(c.opens) && UITwoManager::GetWindow(c.opens)->IsOpen);
        // Both possible targets are closed after each case, so a window left open by one case
        // cannot pass for the one opened by the next.
        UITwoManager::HideWindow(1124);
        UITwoManager::HideWindow(1125);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2010), 5);
}

TEST_F(TroopWindows, TheAnimationPlaysOneBurstPerEatenTroopAndATapEndsItOnce) {
    // An array parameter is really a pointer, so the callback raises the caller's own counter. The
    // counter has to outlive the frames run here, as the callback may come at any of them.
    auto run = [this](int callbacks[1], bool tapMidFlight) {
        WindowParams::EquipAnimation param;
        param.HeroData = Troop(100);
        param.HeroLevelEats = std::vector<std::shared_ptr<TroopData>>{Troop(101), Troop(102), Troop(103)};
        param.CallBack = [callbacks] { ++callbacks[0]; };
        Open(11260, std::any(std::move(param)));
        for (int i = 0; i < (tapMidFlight ? 140 : 600); ++i) Frame(0.01);
        if (tapMidFlight) {
            Click(11260, "GameButton_Close");
            // Six more seconds run after the tap, enough to expose a timer that survived it and
            // would call back a second time or play another sound.
            for (int i = 0; i < 600; ++i) Frame(0.01);
        }
    };
    int whole[1] = {0};
    run(whole, false);
    EXPECT_EQ(whole[0], 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2008), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2009), 1);
    EXPECT_FALSE(UITwoManager::GetWindow(11260)->IsOpen);

    // The counts of the first run are dropped, so the checks below see the sounds of the tapped
    // run alone.
    sounds.clear();
    int tapped[1] = {0};
    run(tapped, true);
    EXPECT_EQ(tapped[0], 1);
    EXPECT_LT(std::count(sounds.begin(), sounds.end(), 2008), 3) << "no burst after the tap";
    // A tap skips the ending: the final burst's sound is not played, yet the callback has still
    // come exactly once.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2009), 0);

    // The back key closes the window without the callback.
    int backed[1] = {0};
    WindowParams::EquipAnimation param;
    param.HeroData = Troop(100);
    param.CallBack = [&backed] { ++backed[0]; };
    Open(11260, std::any(std::move(param)));
    Frame();
    UITwoManager::HideWindow(11260);
    for (int i = 0; i < 300; ++i) Frame(0.01);
    EXPECT_EQ(backed[0], 0);
}

// A piece's level-up flies nothing, yet its show still ends and hands over to the result unasked.
TEST_F(TroopWindows, APiecesLevelUpShowEndsInItsResultWithoutATap) {
    UITwoManager::RegistWindow<Window_EquipAnimationScript>(1843, "Window_Equip/Window_EquipAnimation", "Window_Equip/Window_EquipAnimation",
                                                            true, true, AlignType::Center, false, 1);
    int handed = 0;
    WindowParams::EquipAnimation param;
    // Only the type and the callback are set. There is no hero and no list of eaten troops, so the
    // show has to reach its end with nothing to fly.
    param.OpenHeroAnimationType = static_cast<std::int32_t>(OpenHeroAnimationType::EquipLevelUp);
    param.CallBack = [&handed] { ++handed; };
    Open(1843, std::any(std::move(param)));
    for (int i = 0; i < 600; ++i) Frame(0.01);
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(UITwoManager::GetWindow(1843)->IsOpen);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2008), 0) << "nothing flies for a piece";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 2009), 1) << "the final burst";
}

TEST_F(TroopWindows, AStatLineShowsItsGainInGreenAndNoGainInGreyOnlyWhenAsked) {
    const engine::Color green = hero_view::Html("#45E34E"), grey = hero_view::Html("#999999"), white{1, 1, 1, 1};
    struct Case {
        int gain;
        bool showGrey, addToValue, percent;
        int valueShown;
        engine::Color valueColour;
        bool gainShown;
        engine::Color gainColour;
    };
    // With a base of 30 and a gain of 5 the value reads 35 only when addToValue is set, but it is
    // green either way, since the colour follows the gain. A zero gain leaves the value white, and
    // its own text appears, in grey, only with showGrey.
    const Case cases[] = {
        {5, false, true, false, 35, green, true, green},
        {5, false, false, false, 30, green, true, green},
        {0, true, true, false, 30, white, true, grey},
        {0, false, true, true, 30, white, false, grey},
    };
    // The window serves only as a live parent for the stat rows built below; its own content is
    // not checked.
    Open(1124);
    Frame();
    engine::SceneObject* holder = UITwoManager::GetWindow(1124)->ViewRoot();
    ASSERT_NE(holder, nullptr);
    for (const Case& c : cases) {
        // The weights give each case its own trace number, here 52, 50, 6 and 3, so a failure
        // points to a single row.
        SCOPED_TRACE(c.gain * 10 + c.showGrey * 4 + c.addToValue * 2 + c.percent);
        TroopBuffScript* row = TroopBuffScript::GetBuffItem(holder);
        ASSERT_NE(row, nullptr);
        row->InitBuff(TroopBuffScript::IconOf(1), 30, c.gain, c.showGrey, c.addToValue, c.percent);
        auto* value = row->transform().Find("Text_Buff");
        auto* gain = row->transform().Find("Tex_Add");
        ASSERT_TRUE(value && gain);
        auto* valueText = value->gameObject().GetComponent<engine::Text>();
        auto* gainText = gain->gameObject().GetComponent<engine::Text>();
        const char* key = c.percent ? "UI_Window_EditTeamScript_16" : "raid_battle_report_desc_002";
        EXPECT_EQ(valueText->text(), LanguageManager::Instance().GetLanguageText(key, c.valueShown));
        EXPECT_EQ(valueText->color(), c.valueColour);
        EXPECT_EQ(gain->gameObject().activeSelf(), c.gainShown);
        if (c.gainShown) {
            EXPECT_EQ(gainText->text(), LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUp_12", c.gain));
            EXPECT_EQ(gainText->color(), c.gainColour);
        }
    }
}

// A troop level from the wire at the int's ends opens the window without a wrapped room to rise:
// far below the cap the room is held at the top, far above it there is none.
TEST_F(TroopWindows, ALevelAtTheIntsEndsLeavesNoWrappedRoomToRise) {
    AddMaterials(1);
    for (const int level : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(level);
        Store(D(104, kRedTwoStar, level));
        Window_TroopLevelUpScript* w = OpenLevelUp(104);
        ASSERT_NE(w, nullptr);
        // For the lowest int the room would be 4 + 2,147,483,648, past the int's range, so it is
        // held at the highest int. For the highest int the result is 4 - 2,147,483,647 =
        // -2,147,483,643, which fits and, being negative, means no room.
        EXPECT_EQ(w->maxAddLevel(), level < 0 ? std::numeric_limits<int>::max() : 4 - level);
        w->Pick(Troop(300));
        UITwoManager::HideWindow(1125);
    }
}
