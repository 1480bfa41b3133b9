// The hero level-up on the sample tables: the preview's rules (the colour bonus in single
// precision, the skill points and their cap multiplier, the level reached and the cap), the
// experience a finished level-up gave, and the level-up and result windows on the packaged
// templates: picks, the confirm chain to the request or the food purchase, the cap's own preview
// and where the result's OK leads.
#include "config/tables/ConfKey.h"
#include "HeroWindowFixture.h"

#include "config/NamedRows.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "state/EditTeamNewModel.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroLevelUpPreview.h"
#include "features/heroes/Window_HeroAnimationScriptNew.h"
#include "features/heroes/Window_HeroLevelUpResult.h"
#include "features/heroes/Window_HeroLevelUpScript.h"
#include "protocol/schema/resource.pb.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using hero_fixture::D;
using hero_fixture::kRed4;
using hero_fixture::Record;
// Sample rows: 10001 four stars and 10002 three stars of colour 1, 10003 four and 10004 three
// stars of colour 2; every hero has three ranks capped at 10, 20 and 30 and five skill levels.
constexpr int kRed3 = 10002, kBlue4 = 10003, kBlue3 = 10004;
}  // namespace

TEST(HeroLevelUpRules, TheColourBonusIsTheRateTimesTheSupplyInSinglePrecision) {
    // 21 / 100 in single precision is just below 0.21: three hundred of it truncates to 62, where
    // 300 × 21 / 100 would give 63.
    const ConfHeroUpLevel row(1, 3, 1, 1, 100, 20, 300, 21);
    EXPECT_EQ(row.SupplyExp(true), 362);
    EXPECT_EQ(row.SupplyExp(false), 300);
}

TEST(HeroLevelUpRules, ThePreviewOfTheChosenMaterial) {
    ASSERT_TRUE(sample_game::Loaded());
    struct Case {
        const char* what;
        msg::DHero target;
        std::vector<msg::DHero> picks;
        std::int64_t supply;
        int points, chance, levels;
        std::int64_t rest;
        bool isMax, three;
        std::int32_t maxAdd, cost;
    };
    const Case cases[] = {
        // 125 + trunc(0.2 × 125) twice reaches the cap of the rank at level 10 (row 31009 asks 228).
        {"same colour to the cap", D(1, kRed3, 9), {D(2, kRed4, 1), D(3, kRed4, 1)}, 300, 16, 16, 1, 72, true, true, 1, 360},
        {"another colour, short of a level", D(1, kRed3, 1), {D(2, kBlue4, 1)}, 125, 4, 4, 0, 125, false, true, 9, 20},
        // At the highest rank's cap: a copy counts 25, the sum five times over, the chance at most 100.
        {"a copy at the highest cap", D(1, kRed4, 30, 3), {D(2, kRed4, 1), D(3, kBlue3, 1)}, 150 + 95, 140, 100, 0, 245, true,
         true, 0, 3600},
        {"nothing picked", D(1, kRed3, 1), {}, 0, 0, 0, 0, 0, false, false, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<HeroData>> picks;
        for (const auto& d : c.picks) picks.push_back(Record(d));
        const auto target = Record(c.target);
        const HeroLevelUpPreview p = HeroLevelUpPreview::Run(*target, picks);
        EXPECT_EQ(p.supplyExp, c.supply);
        EXPECT_EQ(p.skillPoints, c.points);
        EXPECT_EQ(p.Chance(), c.chance);
        EXPECT_EQ(p.walk.levels, c.levels);
        EXPECT_EQ(p.walk.rest, c.rest);
        EXPECT_EQ(p.IsMax, c.isMax);
        EXPECT_EQ(p.ishavethree, c.three);
        EXPECT_EQ(p.maxAddLevel, c.maxAdd);
        EXPECT_EQ(HeroLevelUpPreview::Cost(*target, picks.size()), c.cost);
    }
}

TEST(HeroLevelUpRules, TheExperienceAFinishedLevelUpGave) {
    const auto needs = [](std::int32_t level) -> std::optional<std::int64_t> {
        if (level == 9) return 1200;
        return std::nullopt;
    };
    // From level 8 (300 of 1,000) over level 9 (1,200) to 50 at level 10.
    EXPECT_EQ(HeroLevelUpPreview::ExpGained(8, 300, 1000, 10, 50, needs), 1950);
    // No level gained: only the experience within the level.
    EXPECT_EQ(HeroLevelUpPreview::ExpGained(8, 300, 1000, 8, 700, needs), 400);
}

class HeroLevelUpWindows : public HeroWindowTest {
protected:
    HeroLevelUpWindows() {
        TipManager::ResetRun();
        UITwoManager::UnRegistWindow(1205);
        UITwoManager::RegistWindow<Window_HeroLevelUpScript>(1205, "Window_Hero/Window_HeroLevelUp",
                                                             "Window_Hero/Window_HeroLevelUp", true, true, AlignType::Center,
                                                             false, 1);
        UITwoManager::RegistWindow<Window_HeroLevelUpResult>(1206, "Window_Hero/Window_HeroLevelUpResult",
                                                             "Window_Hero/Window_HeroLevelUpResult", true, true,
                                                             AlignType::Center, false, 1);
        for (int id : {1127, 1514}) Window(id, 2);
        // Twenty heroes: 1000 to 1005 stand in the two teams and 1000 wears the pieces.
        Login({20});
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        PlayerModel::Instance().Food = 15000;
    }
    ~HeroLevelUpWindows() override { EditTeamNewModel::Instance().SwitchAccount(); }
    Window_HeroLevelUpScript* OpenLevelUp(const std::shared_ptr<HeroData>& hero) {
        WindowParams::HeroLevelUp param;
        param.HeroData = hero;
        Open(1205, std::any(param));
        Frame();
        return dynamic_cast<Window_HeroLevelUpScript*>(UITwoManager::GetWindow(1205));
    }
    HeroItem_New* Row(int heroId) {
        auto* grid = Find<ScrollViewLoop>(1205, "scrollViewLoop_HeroLoopList");
        if (!grid || !grid->content()) return nullptr;
        engine::SceneObject& cells = grid->content()->gameObject();
        for (int i = 0; i < cells.childCount(); ++i)
            if (auto* row = cells.GetChild(i)->GetComponent<HeroItem_New>(); row && row->ID() == heroId) return row;
        return nullptr;
    }
    void Pick(int heroId) {
        HeroItem_New* row = Row(heroId);
        ASSERT_NE(row, nullptr) << heroId;
        row->OnClickHero();
    }
    static std::string LastErrorTip() {
        CompleteLoads();
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    static std::string Key(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }
    template <class M>
    std::vector<M> SentOf(const std::string& type) const {
        std::vector<M> out;
        for (std::size_t i = 0; i < sent.size() && i < sentBytes.size(); ++i)
            if (sent[i] == type) {
                M m;
                m.ParseFromString(sentBytes[i]);
                out.push_back(m);
            }
        return out;
    }
    // The upgrade show stands the hero's skeletal body up.
    SampleAssets assets;
    static constexpr const char* kInfo = "Image_Bgbb/Rect_HeroInfo/";
    static constexpr const char* kBg = "Image_Bgbb/Rect_HeroInfo/Image_Bg/";
};

TEST_F(HeroLevelUpWindows, TenPicksAtMostAndAChosenRowStillComesOff) {
    // A four-star at rank 2 (cap 20) that ten level-one picks cannot take to its cap.
    const auto target = Store(D(1010, kRed4, 1, 2));
    Window_HeroLevelUpScript* w = OpenLevelUp(target);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextAt(1205, std::string(kInfo) + "Text_Selected"), "0/10");
    EXPECT_EQ(TextAt(1205, std::string(kInfo) + "Rect_Tok/Text_CostNums"), "0");
    EXPECT_FALSE(Find<GameButton>(1205, std::string(kInfo) + "GameButton_LevelUp")->IsButtonEnable);
    EXPECT_FALSE(Shown(1205, std::string(kBg) + "Text_AddExp"));
    EXPECT_EQ(w->candidates().size(), 19u);
    // A hero in a team is covered and cannot be picked.
    Pick(1001);
    EXPECT_TRUE(HeroLevelUpPicks::ReturnHeroDatas.empty());
    for (int id : {1006, 1007, 1008, 1009, 1011, 1012, 1013, 1014, 1015, 1016}) Pick(id);
    ASSERT_EQ(HeroLevelUpPicks::ReturnHeroDatas.size(), 10u);
    EXPECT_FALSE(HeroLevelUpPicks::IsMax);
    EXPECT_EQ(TextAt(1205, std::string(kInfo) + "Text_Selected"), "10/10");
    EXPECT_EQ(TextAt(1205, std::string(kInfo) + "Rect_Tok/Text_CostNums"), std::to_string(w->cost()));
    EXPECT_TRUE(Find<GameButton>(1205, std::string(kInfo) + "GameButton_LevelUp")->IsButtonEnable);
    EXPECT_TRUE(Shown(1205, std::string(kBg) + "Text_AddExp"));
    Window_DriftMessageScript::clickTime = -100.0f;
    Pick(1017);
    EXPECT_EQ(HeroLevelUpPicks::ReturnHeroDatas.size(), 10u);
    EXPECT_EQ(LastErrorTip(), Key("select_hero_max_desc_001"));
    Pick(1006);
    EXPECT_EQ(HeroLevelUpPicks::ReturnHeroDatas.size(), 9u);
    EXPECT_EQ(TextAt(1205, std::string(kInfo) + "Text_Selected"), "9/10");
}

TEST_F(HeroLevelUpWindows, PicksThatReachTheCapRefuseFurtherOnes) {
    // Level 9 of rank 1: one more level to the cap.
    const auto target = Store(D(1010, kRed4, 9));
    ASSERT_NE(OpenLevelUp(target), nullptr);
    for (int id : {1016, 1017, 1018}) Pick(id);  // levels 7 to 9, more than 268 together
    ASSERT_TRUE(HeroLevelUpPicks::IsMax);
    const std::size_t picked = HeroLevelUpPicks::ReturnHeroDatas.size();
    Window_DriftMessageScript::clickTime = -100.0f;
    Pick(1019);
    EXPECT_EQ(HeroLevelUpPicks::ReturnHeroDatas.size(), picked);
    EXPECT_EQ(LastErrorTip(), Key("UI_Window_HeroLevelUp_15"));
    EXPECT_EQ(TextAt(1205, std::string(kBg) + "Text_AddLevel"), Lang().GetLanguageText("UI_Window_HeroLevelUp_12", 1));
}

TEST_F(HeroLevelUpWindows, AtTheRanksCapOnlyTheSkillCanRise) {
    // Hero 1009 back at rank 1 (the sample's has ascended once): level 10 is its cap, with its skill
    // at 1 of 5.
    msg::DHero first = HeroModel::Instance().KeyChaData(1009)->Dhero;
    first.set_rank(1);
    const auto target = Store(first);
    ASSERT_EQ(target->HeroLevel, 10);
    ASSERT_NE(OpenLevelUp(target), nullptr);
    Pick(1006);
    EXPECT_FALSE(HeroLevelUpPicks::IsMax);
    EXPECT_EQ(TextAt(1205, std::string(kBg) + "Text_SliderExp"), Key("UI_Window_HeroLevelUp_13"));
    for (const char* gain : {"Text_AddLevel", "Text_AddExp", "Text_AddAtt", "Text_AddDef", "Text_AddHp"})
        EXPECT_FALSE(Shown(1205, std::string(kBg) + gain)) << gain;
    EXPECT_EQ(TextAt(1205, std::string(kBg) + "Image_Bg/Text_Attack"), std::to_string(target->Attack));
    EXPECT_TRUE(Find<GameButton>(1205, std::string(kInfo) + "GameButton_LevelUp")->IsButtonEnable);
}

// Level rows of one experience a level whose eaten heroes give the most an int holds: ten picks
// leave more experience past the cap's row than an int, and the bar shows the top of one.
TEST_F(HeroLevelUpWindows, PicksWorthMoreThanAnInt32AreNeverShownWrapped) {
    std::vector<table_fixture::NamedRow> sample, rows;
    for (const auto& r : ConfHeroUpLevel::array)
        sample.push_back({{"sn", std::to_string(r->sn)}, {"star", std::to_string(r->star)},
                          {"title", std::to_string(r->title)}, {"level", std::to_string(r->level)},
                          {"upgradeExp", std::to_string(r->upgradeExp)}, {"cardFood", std::to_string(r->cardFood)},
                          {"supplyExp", std::to_string(r->supplyExp)}, {"colorAdd", std::to_string(r->colorAdd)}});
    for (int star = 1; star <= 5; ++star)
        for (int rank = 1; rank <= 6; ++rank)
            for (int level = 1; level <= 60; ++level)
                rows.push_back({{"sn", std::to_string(star * 10000 + rank * 1000 + level)}, {"star", std::to_string(star)},
                                {"title", std::to_string(rank)}, {"level", std::to_string(level)}, {"upgradeExp", "1"},
                                {"cardFood", "0"}, {"supplyExp", "2147483647"}, {"colorAdd", "0"}});
    table_fixture::LoadNamed<ConfHeroUpLevel>(rows);
    const auto target = Store(D(1010, kRed4, 1));
    const std::vector<int> picks{1006, 1007, 1008, 1009, 1011, 1012, 1013, 1014, 1015, 1016};
    for (int id : picks) Store(HeroModel::Instance().KeyChaData(id)->Dhero);
    ASSERT_NE(OpenLevelUp(target), nullptr);
    for (int id : picks) {
        Pick(id);
        Frame();
    }
    for (int i = 0; i < 200; ++i) Frame(0.05);  // the bar's walk to its end
    const std::string exp = TextAt(1205, std::string(kBg) + "Text_SliderExp");
    table_fixture::LoadNamed<ConfHeroUpLevel>(sample);
    ASSERT_FALSE(HeroLevelUpPicks::IsMax) << "the cap's row still asks for experience";
    EXPECT_EQ(exp, "2147483647/1");
}

TEST_F(HeroLevelUpWindows, TheConfirmsThenTheRequestOrTheFoodPurchase) {
    const auto target = Store(D(1010, kRed4, 1, 2));
    Window_HeroLevelUpScript* w = OpenLevelUp(target);
    ASSERT_NE(w, nullptr);
    Pick(1006);
    Pick(1007);
    Click(1205, std::string(kInfo) + "GameButton_LevelUp");
    CompleteLoads();
    // Every sample hero has three stars or more.
    ASSERT_TRUE(UITwoManager::IsOpen(1127));
    const auto confirm = std::any_cast<Window_RedTwiceNotarizeScript::Param>(Get(1127)->Data());
    EXPECT_EQ(confirm.InfoID, Key("level_up_high_rarity_desc_001"));
    // The title the troop and equipment level-ups share names no one of them (in the sample's words).
    ConfKey::Init();
    EXPECT_EQ(Key(confirm.TitleID.c_str()), "Level up");
    EXPECT_TRUE(SentOf<msg::CSHeroUpgrade>("msg.CSHeroUpgrade").empty());
    confirm.YesAc();
    auto requests = SentOf<msg::CSHeroUpgrade>("msg.CSHeroUpgrade");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].targetid(), 1010);
    EXPECT_EQ(std::vector<int>(requests[0].useids().begin(), requests[0].useids().end()), (std::vector<int>{1006, 1007}));

    // Short of food by any amount: the purchase with the price of the shortfall, then the exchange
    // with the target first.
    UITwoManager::HideWindow(1205);
    UITwoManager::HideWindow(1127);
    PlayerModel::Instance().Food = 10;
    w = OpenLevelUp(target);
    Pick(1007);
    Pick(1006);
    const std::int64_t cost = w->cost();
    ASSERT_GT(cost, 10);
    w->OnClickHeroUpgrade();
    CompleteLoads();
    std::any_cast<Window_RedTwiceNotarizeScript::Param>(Get(1127)->Data()).YesAc();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1514));
    const auto buy = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(Get(1514)->Data());
    EXPECT_EQ(buy.ConfGameResourceSn, 2);
    EXPECT_EQ(buy.NeedTokenNum, cost);
    EXPECT_EQ(buy.NeedGemNum, PlayerModel::GetLackTokForGem(cost - 10, PlayerModel::Instance().TableFood));
    buy.ac();
    const auto exchanges = SentOf<msg::CSExchangeFunc>("msg.CSExchangeFunc");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].functype(), 9);
    EXPECT_EQ(std::vector<std::int64_t>(exchanges[0].params().begin(), exchanges[0].params().end()),
              (std::vector<std::int64_t>{1010, 1007, 1006}));
    EXPECT_EQ(SentOf<msg::CSHeroUpgrade>("msg.CSHeroUpgrade").size(), 1u);
}

TEST_F(HeroLevelUpWindows, TheResultShowsTheGainsAndLeadsOnByTheCap) {
    struct Case {
        int newLevel;
        int opens;
    };
    for (const Case c : {Case{5, 1205}, Case{10, 1204}}) {
        SCOPED_TRACE(c.newLevel);
        WindowParams::HeroResult result;
        result.OldHeroData = Record(D(1010, kRed4, 3, 1, 100));
        result.NewHeroData = Record(D(1010, kRed4, c.newLevel, 1, c.newLevel == 10 ? 0 : 20, 2));
        Open(1206, std::any(result));
        Frame();
        const auto& fresh = result.NewHeroData;
        EXPECT_EQ(TextAt(1206, "Rect_HeroInfo/Image_Bg/Image_HeroLevel/Text_HeroLevel"), std::to_string(c.newLevel));
        EXPECT_EQ(TextAt(1206, "Rect_HeroInfo/Image_Bg/Text_AddExp"),
                  Lang().GetLanguageText("UI_Window_HeroLevelUp_12",
                                         HeroLevelUpPreview::ExpGained(*result.OldHeroData, *fresh)));
        EXPECT_EQ(TextAt(1206, "Rect_HeroInfo/Image_Bg/Image_Bg/Text_AddAtt"),
                  Lang().GetLanguageText("UI_Window_HeroLevelUp_12", fresh->Attack - result.OldHeroData->Attack));
        EXPECT_EQ(TextAt(1206, "Rect_HeroInfo/Image_Bg/Text_SliderExp"),
                  c.newLevel == 10 ? Key("UI_Window_HeroLevelUp_13") : "20/" + std::to_string(fresh->ConfHeroUpLevel->upgradeExp));
        EXPECT_EQ(TextAt(1206, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Text_SpecialSkillInfo"),
                  Key("UI_Window_HeroLevelUpResult_02"));
        Click(1206, "Rect_HeroInfo/GameButton_OK");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1206));
        EXPECT_TRUE(UITwoManager::IsOpen(c.opens));
        UITwoManager::HideWindow(c.opens);
    }
}

TEST_F(HeroLevelUpWindows, TheUpgradeShowFliesOneTokenPerEatenHeroThenOpensTheResult) {
    UITwoManager::RegistWindow<Window_HeroAnimationScriptNew>(1115, "Window_Hero/Window_HeroAnimation",
                                                              "Window_Hero/Window_HeroAnimation", true, true,
                                                              AlignType::Center, false, 2);
    int called = 0;
    WindowParams::HeroAnimation show;
    show.HeroData = HeroModel::Instance().KeyChaData(1010);
    show.HeroLevelEats = std::vector<std::shared_ptr<HeroData>>{HeroModel::Instance().KeyChaData(1006),
                                                                HeroModel::Instance().KeyChaData(1007),
                                                                HeroModel::Instance().KeyChaData(1008)};
    show.OpenHeroAnimationType = OpenHeroAnimationType::HeroLevelUp;
    show.CallBack = [&called] { ++called; };
    Open(1115, std::any(show));
    auto* w = dynamic_cast<Window_HeroAnimationScriptNew*>(UITwoManager::GetWindow(1115));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sequence().count(), 3);
    for (int i = 0; i < 100 && called == 0; ++i) Frame(0.1);
    EXPECT_EQ(called, 1);

    // No hero: the equipment's icon for two seconds; a tap before runs the callback once.
    UITwoManager::HideWindow(1115);
    called = 0;
    show.HeroData = nullptr;
    Open(1115, std::any(show));
    Frame(1.0);
    EXPECT_EQ(called, 0);
    Click(1115, "GameButton_Close");
    EXPECT_EQ(called, 1);
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_EQ(called, 1);
}

// The info counts the worn pieces into the stats and the level-up does not: each says which it shows.
TEST_F(HeroLevelUpWindows, TheInfoAndTheLevelUpSayWhetherTheirStatsCountTheEquipment) {
    // The two windows' words are their templates' keys, read in the sample's words.
    ConfKey::Init();
    const auto hero = HeroModel::Instance().KeyChaData(1000);
    ASSERT_TRUE(hero && hero->EquipProperty);
    ASSERT_GT(hero->EquipProperty->EquipAtk, 0);
    const std::string info = "Rect_SetActive2/Rect_PropertyValue/";
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    EXPECT_EQ(TextAt(1204, info + "Image_Attack/Text_Attack"), std::to_string(hero->Attack + hero->EquipProperty->EquipAtk));
    EXPECT_EQ(TextAt(1204, info + "Text_StatsBasis"), "With equipment");
    EXPECT_TRUE(Shown(1204, info + "Text_StatsBasis"));
    UITwoManager::HideWindow(1204);
    ASSERT_NE(OpenLevelUp(hero), nullptr);
    EXPECT_EQ(TextAt(1205, std::string(kBg) + "Image_Bg/Text_Attack"), std::to_string(hero->Attack));
    EXPECT_EQ(TextAt(1205, std::string(kBg) + "Text_StatsBasis"), "Without equipment");
    EXPECT_TRUE(Shown(1205, std::string(kBg) + "Text_StatsBasis"));
}
