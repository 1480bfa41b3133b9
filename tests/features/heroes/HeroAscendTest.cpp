// The hero ascend and its result on the packaged templates and the sample tables: the next rank's
// panel (level 1 of the next rank, its gains, the skill a level up, the cost row's team cost), the
// costs and the button, the food purchase through the exchange, the result's skill change and
// rank marks, where both windows lead, and the figure and glows behind them.
#include "HeroWindowFixture.h"

#include "config/rules/DiamondPrice.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfHeroUpgrade.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/HeroResultFigure.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/Window_HeroAscendResultScript.h"
#include "features/heroes/Window_HeroAscendedScript.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/resource.pb.h"
#include "ui/TipManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using hero_fixture::Record;
// Rank and skill level start at 1 unless given; the argument between them is held at 0 for these
// tests.
msg::DHero HeroWithSkill(int id, int confId, int level, int rank = 1, int skill = 1) { return hero_fixture::D(id, confId, level, rank, 0, skill); }
// Sample hero 10001: four stars of colour 1, ranks capped at 10, 20 and 30, five skill levels; its
// first ascend (row 141010) asks level 10, 20,000 food, five of item 1022 and two of 1023.
using hero_fixture::kRed4;
}  // namespace

// Fixture for the ascend window 1207 and its result 1208. What the player owns is answered from
// `held` for items and from PlayerModel for food, so a test sets its stock there before it opens a
// window. The constructor's stock exactly covers the first ascend's items and more than covers its
// 20,000 food. The count hook, the cost list and the player's food and price table are shared by
// the whole process, which is why the destructor resets them.
class HeroAscendWindows : public HeroWindowTest {
protected:
    HeroAscendWindows() {
        TipManager::ResetRun();
        RegistAscendWindows();
        Window(1514, 2);
        PlayerModel& p = PlayerModel::Instance();
        p.Food = 50000;
        // The shortfall's gem price is worked out from this table, so it has to be filled before
        // the purchase offer is built.
        p.TableFood = DiamondPrice::InitDiamondPairs<ConfFoodPrice>();
        // The hook captures this fixture, so the destructor must take it out before `held` goes
        // away. An item id that was never set is inserted by operator[] and reads as 0. Food is
        // kept in 64 bits while the hook answers in 32, hence Clamp32: a bare cast of 2^32 + 100
        // would answer 100.
        DiaoLuoZhushou::HaveNum().Install([this](std::int32_t type, std::int32_t id) -> std::int32_t {
            if (type == QingQiuJiChuShuJu::Item) return held[id];
            return type == QingQiuJiChuShuJu::Token && id == 2 ? Clamp32(PlayerModel::Instance().Food) : 0;
        });
        held = {{1022, 5}, {1023, 2}};
    }
    ~HeroAscendWindows() override {
        DiaoLuoZhushou::HaveNum().Install(nullptr);
        Window_HeroAscendedScript::ReqBaseDatas.clear();
        PlayerModel::Instance().Food = 0;
        PlayerModel::Instance().TableFood.clear();
    }
    // Gives null when 1207 did not open or is of another class, so a test should check the result
    // before using it.
    Window_HeroAscendedScript* OpenAscend(const std::shared_ptr<HeroData>& hero) {
        Open(1207, std::any(WindowParams::HeroAscend{hero}));
        Frame();
        return dynamic_cast<Window_HeroAscendedScript*>(UITwoManager::GetWindow(1207));
    }
    // The old skill level travels as a field of its own beside the two records, so a test has to
    // keep it in step with the old record.
    void OpenResult(const std::shared_ptr<HeroData>& old, const std::shared_ptr<HeroData>& fresh, int oldSkill) {
        WindowParams::HeroResult result;
        result.OldHeroData = old;
        result.NewHeroData = fresh;
        result.OldHeroSkillLevel = oldSkill;
        Open(1208, std::any(result));
        Frame();
    }
    // Builds the expected gain from the language table, so the tests hold whatever the wording is.
    static std::string Gain(int n) { return Lang().GetLanguageText("UI_Window_HeroLevelUp_12", n); }
    // Adds up the showing marks Lit0 to Lit3 of a strip, so a hero of rank 2 should give 2.
    static int LitMarks(int id, const std::string& strip) {
        int lit = 0;
        for (int i = 0; i < 4; ++i) lit += Shown(id, strip + "/Lit" + std::to_string(i));
        return lit;
    }
    SampleAssets assets;
    std::map<int, int> held;
    static constexpr const char* kNew = "Rect_NewHeroInfo/";
};

TEST_F(HeroAscendWindows, TheNextRankShowsLevelOneOfItWithItsGainsSkillAndTeamCost) {
    const auto hero = Record(HeroWithSkill(2001, kRed4, 10, 1, 2));
    auto* w = OpenAscend(hero);
    ASSERT_NE(w, nullptr);
    // The expected figures come from a record built for rank 2, level 1, and not from fixed
    // numbers, so they follow the sample tables. The skill stays at 2 here because the panel shows
    // it raised by one: 2 becomes "3".
    const auto next = Record(HeroWithSkill(2001, kRed4, 1, 2, 2));
    const std::string bg = std::string(kNew) + "Image_Bg/";
    EXPECT_EQ(TextAt(1207, std::string(kNew) + "Rect_HeroInfo/Text_HeroLevel"), Lang().GetLanguageText("UI_Window_HeroAscension_02", 1));
    EXPECT_EQ(TextAt(1207, bg + "Image_Attack/Text_Attack"), std::to_string(next->Attack));
    EXPECT_EQ(TextAt(1207, bg + "Image_Attack/Text_AddAtt"), Gain(next->Attack - hero->Attack));
    EXPECT_EQ(TextAt(1207, bg + "Image_Hp/Text_AddHp"), Gain(next->Hp - hero->Hp));
    EXPECT_EQ(TextAt(1207, bg + "Image_SpecialSkill/Image_SpecialSkillBg/Text_SpecialSkillLevel"), "3");
    EXPECT_TRUE(Shown(1207, bg + "Rect_SkillTexiao"));
    ASSERT_NE(w->costRow(), nullptr);
    EXPECT_EQ(TextAt(1207, bg + "Image_TeamCost/Text_TeamCost"), std::to_string(w->costRow()->teamCostAdd));
    EXPECT_EQ(LitMarks(1207, "Rect_OldHeroInfo/Rect_HeroInfo/Rect_Rank/Image_RankBg"), 1);
    EXPECT_EQ(LitMarks(1207, std::string(kNew) + "Rect_HeroInfo/Rect_Rank/Image_RankBg"), 2);
    // Food first, then the row's items in its order.
    const auto& costs = Window_HeroAscendedScript::ReqBaseDatas;
    // Stops the test before the indexing below if the list is shorter than three.
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_EQ(costs[0].ListID, 2);
    EXPECT_EQ(costs[0].NeedNum, 20000);
    EXPECT_EQ(costs[1].ListID, 1022);
    EXPECT_EQ(costs[2].ListID, 1023);
    EXPECT_TRUE(w->isCanUpgradeRank());
    EXPECT_FALSE(Shown(1207, "Text_Info"));
    Click(1207, "GameButton_Ascend");
    EXPECT_EQ(LastSent<msg::CSHeroUpgradeRank>().targetid(), 2001);

    // At the top skill level the skill stays and no skill effect shows.
    UITwoManager::HideWindow(1207);
    OpenAscend(Record(HeroWithSkill(2002, kRed4, 10, 1, 5)));
    EXPECT_EQ(TextAt(1207, bg + "Image_SpecialSkill/Image_SpecialSkillBg/Text_SpecialSkillLevel"), "5");
    EXPECT_FALSE(Shown(1207, bg + "Rect_SkillTexiao"));
}

TEST_F(HeroAscendWindows, TheButtonWaitsForTheLevelAndTheItemsButNotForTheFood) {
    struct Case {
        int level, item1022;
        std::int64_t food;
        bool can, hint;
    };
    // The first ascend asks level 10, five of item 1022 and 20,000 food. Level 9 turns the button
    // off and shows the hint; four of the item turn it off without the hint; 100 food leaves it
    // on, since food can be bought on the way.
    for (const Case c : {Case{9, 5, 50000, false, true}, Case{10, 4, 50000, false, false}, Case{10, 5, 100, true, false}}) {
        // Level and item count in one number: the cases trace as 905, 1004 and 1005.
        SCOPED_TRACE(c.level * 100 + c.item1022);
        held[1022] = c.item1022;
        PlayerModel::Instance().Food = c.food;
        auto* w = OpenAscend(Record(HeroWithSkill(2003, kRed4, c.level)));
        EXPECT_EQ(w->isCanUpgradeRank(), c.can);
        EXPECT_EQ(Shown(1207, "Text_Info"), c.hint);
        // The label's text is compared in each case, also while it is hidden; the 10 is the level
        // the rank asks for.
        EXPECT_EQ(TextAt(1207, "Text_Info"), Lang().GetLanguageText("equip_ui_desc_04", 10));
        UITwoManager::HideWindow(1207);
    }
    // A hero at its top rank has no row: nothing to pay and the button off.
    auto* w = OpenAscend(Record(HeroWithSkill(2004, kRed4, 30, 3)));
    EXPECT_EQ(w->costRow(), nullptr);
    EXPECT_FALSE(w->isCanUpgradeRank());
    // The openings above filled this shared list, so finding it empty also shows that an opening
    // without a cost row drops the earlier costs.
    EXPECT_TRUE(Window_HeroAscendedScript::ReqBaseDatas.empty());
}

// Food past 2^31 is read whole: the ascend is sent, not offered as a shortfall, and the bar is full.
TEST_F(HeroAscendWindows, FoodPastTheIntsTopIsEnough) {
    // Each amount breaks differently if cut to 32 bits: 3,000,000,000 turns into -1,294,967,296,
    // 2^31 into -2,147,483,648, and 2^32 + 100 into 100, all below the 20,000 needed.
    for (const std::int64_t food : {std::int64_t{3'000'000'000}, std::int64_t{1} << 31, (std::int64_t{1} << 32) + 100}) {
        SCOPED_TRACE(food);
        // Emptied on each pass, so that the count of one further down belongs to this amount
        // alone.
        sent.clear();
        PlayerModel::Instance().Food = food;
        auto* w = OpenAscend(Record(HeroWithSkill(2005, kRed4, 10)));
        ASSERT_TRUE(w->isCanUpgradeRank());
        const auto* bar = w->FindChildComponentByPath<engine::Slider>("Rect_Top/Rect_Tok/Image_TokBg/Slider_SliderFood");
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(bar->value(), 0.0f);
        w->heroUpgradeRank();
        CompleteLoads();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSHeroUpgradeRank"), 1);
        // The purchase offer staying closed shows that the food was not taken for a shortfall.
        EXPECT_FALSE(UITwoManager::IsOpen(1514));
        UITwoManager::HideWindow(1207);
    }
}

TEST_F(HeroAscendWindows, ShortFoodOffersTheWholeNeedPricesTheShortfallAndSendsExchangeTen) {
    PlayerModel::Instance().Food = 5000;
    auto* w = OpenAscend(Record(HeroWithSkill(2005, kRed4, 10)));
    ASSERT_TRUE(w->isCanUpgradeRank());
    w->heroUpgradeRank();
    CompleteLoads();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSHeroUpgradeRank"), 0);
    ASSERT_TRUE(UITwoManager::IsOpen(1514));
    // The pointer form of any_cast gives null on a wrong type instead of throwing, and it points
    // into window 1514's own data, not at a copy.
    const auto* offer = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&UITwoManager::GetWindow(1514)->Data());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ConfGameResourceSn, 2);
    EXPECT_EQ(offer->NeedTokenNum, 20000);
    // The offer names the whole need of 20,000, but the gems pay for what is missing: 20,000 less
    // the 5,000 held is 15,000.
    EXPECT_EQ(offer->NeedGemNum, PlayerModel::GetLackTokForGem(15000, PlayerModel::Instance().TableFood));
    // Calls the confirm action directly in place of a tap. The request it sends carries the hero's
    // id as its one parameter, and no amount.
    offer->ac();
    const auto exchange = LastSent<msg::CSExchangeFunc>();
    EXPECT_EQ(exchange.functype(), 10);
    EXPECT_EQ(std::vector<std::int64_t>(exchange.params().begin(), exchange.params().end()), (std::vector<std::int64_t>{2005}));
    // Back from the shop: the window again for the same hero.
    UITwoManager::HideWindow(1207);
    offer->ac2();
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1207));
    // Compared by id, read from the data the reopened window was given.
    EXPECT_EQ(std::any_cast<WindowParams::HeroAscend>(UITwoManager::GetWindow(1207)->Data()).HeroData->ID, 2005);
}

TEST_F(HeroAscendWindows, TheCloseButtonReturnsToTheHeroList) {
    OpenAscend(Record(HeroWithSkill(2006, kRed4, 10)));
    Click(1207, "Rect_Top/gameButton_Close");
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1207));
    EXPECT_TRUE(UITwoManager::IsOpen(1202));
    // Closing leads to the list alone; the hero's info (1204) opens above it only on the way out
    // of the result window.
    EXPECT_FALSE(UITwoManager::IsOpen(1204));
}

TEST_F(HeroAscendWindows, TheResultShowsTheSkillChangeTheNewRanksMarksAndLeadsToTheHerosInfo) {
    const std::string skill = "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/";
    struct Case {
        int rank, skill, oldSkill;
        bool rose;
    };
    // A rank-3 hero first, then a rank-2 one: two marks, not three.
    for (const Case c : {Case{3, 4, 3, true}, Case{2, 5, 5, false}}) {
        SCOPED_TRACE(c.rank);
        // The old record stands one rank below the fresh one, so the gain is the difference
        // between the two records' attack.
        const auto old = Record(HeroWithSkill(2007, kRed4, 20, c.rank - 1, c.oldSkill));
        const auto fresh = Record(HeroWithSkill(2007, kRed4, 1, c.rank, c.skill));
        OpenResult(old, fresh, c.oldSkill);
        EXPECT_EQ(LitMarks(1208, "Image_RankBg"), c.rank);
        EXPECT_EQ(TextAt(1208, "Rect_HeroInfo/Image_Bg/Image_Bg/Text_AddAtt"), Gain(fresh->Attack - old->Attack));
        EXPECT_EQ(TextAt(1208, "Image_TeamCost/Text_TeamCost"), std::to_string(fresh->TeamCost));
        EXPECT_EQ(TextAt(1208, skill + "Text_SpecialSkillInfo"),
                  Lang().GetLanguageText(c.rose ? "UI_Window_HeroLevelUpResult_02" : "UI_Window_HeroLevelUpResult_03"));
        auto* level = Find<engine::Text>(1208, skill + "Image_SpecialSkillBg/Text_SpecialSkillLevel1");
        ASSERT_NE(level, nullptr);
        // The colour is part of the message: a risen level is drawn in (178, 255, 50), an
        // unchanged one in white.
        EXPECT_EQ(level->color(), c.rose ? engine::Color(178 / 255.0f, 1, 50 / 255.0f, 1) : engine::Color(1, 1, 1, 1));
        EXPECT_EQ(Shown(1208, skill + "Rect_SkillTexiao"), c.rose);
        EXPECT_TRUE(Shown(1208, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo"));
        UITwoManager::HideWindow(1208);
        Frame();
    }
    // OK and the back key alike: the hero list with the ascended hero's info above it.
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        const auto fresh = Record(HeroWithSkill(2008, kRed4, 1, 2, 2));
        OpenResult(Record(HeroWithSkill(2008, kRed4, 10, 1, 1)), fresh, 1);
        if (back) UITwoManager::GetWindow(1208)->OnBack();
        else Click(1208, "Rect_HeroInfo/GameButton_OK");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1208));
        EXPECT_TRUE(UITwoManager::IsOpen(1202));
        ASSERT_TRUE(UITwoManager::IsOpen(1204));
        // Compares identity, not content: the info window must hold the very record that was
        // handed to the result.
        EXPECT_EQ(Info()->heroData(), fresh);
        // Both windows are closed again, so the second pass cannot find them open from the first.
        UITwoManager::HideWindow(1204);
        UITwoManager::HideWindow(1202);
        Frame();
    }
}

// The figure arrives later than the window: it is placed on its own canvas above the glows, which
// are raised above the window; a figure that arrives after the window moved on is dropped.
TEST_F(HeroAscendWindows, TheResultsFigureStandsOnItsOwnCanvasAboveItsRaisedGlows) {
    // Requests gather here with their callbacks and nothing arrives until the test says so, which
    // lets it hold a figure back past the closing of its window.
    std::vector<std::pair<std::string, AssetItemCallback>> loads;
    HeroDisplayLoads::Load = [&loads](const std::string& name, AssetItemCallback done) { loads.emplace_back(name, std::move(done)); };
    // Plays the end of load i: it fills an item with the requested name and its asset, then runs
    // the callback stored with that request.
    const auto arrive = [&loads](std::size_t i) {
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = loads[i].first;
        item->Obj = AssetItemManager_Spine::Instance().GetAssetItem(loads[i].first);
        loads[i].second(item);
    };
    const auto fresh = Record(HeroWithSkill(2009, kRed4, 1, 2, 2));
    OpenResult(Record(HeroWithSkill(2009, kRed4, 10)), fresh, 1);
    UIWindow* w = UITwoManager::GetWindow(1208);
    engine::SceneObject* body = hero_view::Find(w->ViewRoot(), "Image_HeroBody");
    engine::SceneObject* skill = hero_view::Find(w->ViewRoot(), "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Rect_SkillTexiao");
    ASSERT_TRUE(body && skill);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].first, fresh->ConfHero->card);
    // Before the figure arrives the body holds just its glow, so the figure later lands at index
    // 1.
    ASSERT_EQ(body->childCount(), 1);
    ASSERT_EQ(skill->childCount(), 1);
    for (engine::SceneObject* glow : {body->GetChild(0), skill->GetChild(0)}) {
        // The argument takes in inactive renderers too. The check for an empty list matters,
        // because the loop below would otherwise pass without comparing anything.
        const auto renderers = glow->GetComponentsInChildren<engine::Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (auto* r : renderers) EXPECT_EQ(r->sortingOrder, hero_result::GlowOrderRaise);
    }
    EXPECT_EQ(body->GetChild(0)->transform().localPosition(), engine::Vector3(0, -450, -1));
    EXPECT_EQ(skill->GetChild(0)->transform().localScale(), engine::Vector3(40, 40, 40));
    arrive(0);
    ASSERT_EQ(body->childCount(), 2);
    engine::SceneObject* figure = body->GetChild(1);
    auto* canvas = figure->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Both settings are checked because a nested canvas follows its parent's order unless it
    // overrides sorting.
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), hero_result::FigureOrder);
    EXPECT_EQ(figure->transform().localScale(), engine::Vector3(fresh->ConfHero->levelUpResultScale, fresh->ConfHero->levelUpResultScale,
                                                                fresh->ConfHero->levelUpResultScale));

    // Opened again: one glow each again, and the first opening's late figure places nothing.
    UITwoManager::HideWindow(1208);
    Frame();
    OpenResult(Record(HeroWithSkill(2009, kRed4, 10)), fresh, 1);
    // One request per opening: index 0 belongs to the closed opening and index 1 to the present
    // one.
    ASSERT_EQ(loads.size(), 2u);
    arrive(0);
    // `body` still points at the node found in the first opening, as the same view is shown again.
    // One child means the new glow alone: the old glow is gone and the late figure was dropped.
    EXPECT_EQ(body->childCount(), 1);
    arrive(1);
    EXPECT_EQ(body->childCount(), 2);
    // OK takes the figure and the glows down.
    Click(1208, "Rect_HeroInfo/GameButton_OK");
    EXPECT_EQ(body->childCount(), 0);
    EXPECT_EQ(skill->childCount(), 0);
}
