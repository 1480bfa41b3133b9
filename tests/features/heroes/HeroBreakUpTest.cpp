// The hero break-up on the sample tables and the packaged templates: who may be broken up, the
// picks' yield and costs by the college's level (row 35 twice, and back to nothing), the exchange
// the shortfall asks for, and picks checked again on every store update and before they are sent.
#include "config/NamedRows.h"
#include "config/tables/ConfDisenchantLoot.h"
#include "HeroWindowFixture.h"

#include "config/rules/DiamondPrice.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfIronPrice.h"
#include "features/heroes/HeroBreakUp.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "state/EditTeamNewModel.h"
#include "features/heroes/Window_HeroBreakUp.h"
#include "protocol/schema/resource.pb.h"
#include "ui/ScrollViewLoop.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
// With the default rank and no lock, a level 1 hero of four or five stars can be picked, provided
// it is in no team; each argument lets a test break one of those conditions.
msg::DHero LockableHero(int id, int confId, int level, int rank = 1, bool locked = false) {
    msg::DHero d;
    d.set_id(id);
    d.set_confid(confId);
    d.set_level(level);
    d.set_rank(rank);
    d.set_skilllevel(1);
    d.set_locked(locked);
    return d;
}
// 10010 is the sample's five-star (class 1, whose item is 1021); 10001 a four-star, 10002 a three-star.
constexpr int kFiveStar = 10010, kFourStar = 10001, kThreeStar = 10002;
constexpr int kWarriorItem = 1021;
}  // namespace

// Fixture for the break-up window 2803: tests store heroes, open the window, click rows by hero
// id, and read the yield slots and cost texts back. A pick goes through the row's own click
// handler, and a second click on the same hero takes the pick back. The building hook, the
// edit-team model and the player's food and iron are process-wide state set up before the window
// opens, so a test that needs a shortfall lowers the amounts itself.
class HeroBreakUpWindow : public HeroWindowTest {
protected:
    HeroBreakUpWindow() {
        UITwoManager::RegistWindow<Window_HeroBreakUp>(2803, "Window_Talent/Window_HeroBreakUp", "Window_Talent/Window_HeroBreakUp",
                                                       true, false, AlignType::Center, false, 1);
        Window(1127, 2);
        Window(1514, 2);
        // The college stands at level 3 for these tests, so a five-star hero reads loot row 35 and
        // a four-star one row 34.
        StateHooks::FirstBuildingLevel.Install([](std::int32_t) { return 3; });
        Login({20});
        // Hero 1001 is expected to be blocked for being in a team, so the player's teams are
        // handed over before a window opens.
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        // Two five-stars never levelled, free of teams.
        Store(LockableHero(1009, kFiveStar, 1));
        Store(LockableHero(1019, kFiveStar, 1));
        // Enough for both five-stars, which cost 5,000 food and 2,000 iron together.
        PlayerModel::Instance().Food = 15000;
        PlayerModel::Instance().Mineral = 15000;
    }
    ~HeroBreakUpWindow() override {
        // The hook and the edit-team model outlive the fixture, so both are put back for the next
        // test.
        StateHooks::FirstBuildingLevel.Install(nullptr);
        EditTeamNewModel::Instance().SwitchAccount();
    }
    // An absent window, slot or label gives a marker text, so the comparison fails readably
    // instead of dereferencing null.
    static std::string SlotText(Window_HeroBreakUp* w, int itemSn) {
        HeroBreakUpItem* slot = w ? w->slot(itemSn) : nullptr;
        auto* text = slot ? hero_view::Find<engine::Text>(&slot->gameObject(), "NumBg/Text_Num") : nullptr;
        return text ? text->text() : "<no slot>";
    }

    Window_HeroBreakUp* OpenBreakUp() {
        Open(2803);
        Frame();
        return dynamic_cast<Window_HeroBreakUp*>(UITwoManager::GetWindow(2803));
    }
    // Finds the hero among the list's present cells, so a hero without a cell fails here by name.
    // An inactive cell is passed over even if it carries the wanted id. The search ends at the
    // first match, and the assert above leaves this helper only, not the test that called it.
    void Pick(int heroId) {
        auto* grid = Find<ScrollViewLoop>(2803, "scrollViewLoop_HeroLoopList");
        ASSERT_TRUE(grid && grid->content());
        engine::SceneObject& cells = grid->content()->gameObject();
        for (int i = 0; i < cells.childCount(); ++i)
            if (auto* row = cells.GetChild(i)->GetComponent<HeroItem_New>(); row && row->ID() == heroId && row->gameObject().activeSelf()) {
                row->OnClickHero();
                return;
            }
        ADD_FAILURE() << "no row shows hero " << heroId;
    }
    // Puts the amount into one of the window's colour forms, so one comparison covers both the
    // number and its colour.
    static std::string Cost(const char* form, std::int64_t value) { return engine::Format(form, std::to_string(value)); }
    static std::string FoodText() { return TextAt(2803, "Rect_Top/Rect_Info/CostBg/Image_Food/Text"); }
    static std::string IronText() { return TextAt(2803, "Rect_Top/Rect_Info/CostBg/Image_Iron/Text"); }
};

TEST_F(HeroBreakUpWindow, WhoMayBeBrokenUp) {
    struct Case {
        const char* what;
        msg::DHero hero;
        const char* reason;
    };
    const Case cases[] = {
        {"in a team", LockableHero(1001, kFiveStar, 1), "UI_Window_HeroLevelUp_10"},
        {"locked", LockableHero(1010, kFiveStar, 1, 1, true), "UI_Window_HeroLevelUp_11"},
        {"three stars", LockableHero(1011, kThreeStar, 1), "UI_Window_disenchant_select_reason_under4star"},
        {"levelled", LockableHero(1012, kFourStar, 2), "UI_Window_disenchant_select_reason_leveled"},
        {"ranked up", LockableHero(1013, kFourStar, 1, 2), "UI_Window_disenchant_select_reason_leveled"},
        {"four stars, level 1, rank 1", LockableHero(1014, kFourStar, 1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hero = Store(c.hero);
        ASSERT_NE(hero, nullptr);
        const char* reason = HeroBreakUp::BlockReason(*hero);
        // Null means the hero may be picked. Both sides become strings because comparing two char
        // pointers would compare addresses, not text.
        EXPECT_EQ(reason ? std::string(reason) : "", c.reason ? std::string(c.reason) : "");
    }
    // The building level stands before the star count: 3 and 5 give 35, 12 and 4 give 124.
    EXPECT_EQ(HeroBreakUp::LootKey(3, 5), 35);
    EXPECT_EQ(HeroBreakUp::LootKey(12, 4), 124);
    // The arguments are two pairs of amount held and amount needed: 10 of 20 is short, 30 of 20 is
    // not. Which of the two is short makes no difference to the type, and 0 means there is nothing
    // to buy.
    EXPECT_EQ(HeroBreakUp::ExchangeType(10, 20, 10, 20), HeroBreakUp::ExchangeBothShort);
    EXPECT_EQ(HeroBreakUp::ExchangeType(10, 20, 30, 20), HeroBreakUp::ExchangeOneShort);
    EXPECT_EQ(HeroBreakUp::ExchangeType(30, 20, 10, 20), HeroBreakUp::ExchangeOneShort);
    EXPECT_EQ(HeroBreakUp::ExchangeType(30, 20, 30, 20), 0);
    // The power order puts the pickable heroes first, the weakest of them first.
    Window_HeroBreakUp* w = OpenBreakUp();
    ASSERT_NE(w, nullptr);
    const auto& heroes = w->heroes();
    ASSERT_FALSE(heroes.empty());
    // The heroes stored above include both kinds, so the front of the list must be pickable and
    // the back blocked.
    EXPECT_EQ(HeroBreakUp::BlockReason(*heroes.front()), nullptr);
    EXPECT_NE(HeroBreakUp::BlockReason(*heroes.back()), nullptr);
}

TEST_F(HeroBreakUpWindow, TwoFiveStarsAtCollegeThreeYieldRow35TwiceAndUnpickingUndoesIt) {
    Window_HeroBreakUp* w = OpenBreakUp();
    ASSERT_NE(w, nullptr);
    HeroBreakUpItem* slot = w->slot(kWarriorItem);
    ASSERT_NE(slot, nullptr);
    const auto held = ItemModel::Instance().KeyChaData(kWarriorItem);
    // The store may hold no entry for the item, which counts as owning 0.
    const std::string owned = std::to_string(held ? held->Num : 0);
    // With nothing picked the button is off and the costs read a white 0.
    EXPECT_FALSE(Find<GameButton>(2803, "Rect_Top/Rect_Info/GameButton")->IsButtonEnable);
    EXPECT_EQ(FoodText(), Cost(Window_HeroBreakUp::CostWhite, 0));
    Pick(1009);
    Pick(1019);
    // Row 35: 6 items, 2,500 food and 1,000 iron a hero.
    EXPECT_EQ(SlotText(w, kWarriorItem),
              owned + "  + <color=#ADFF31>12</color>");
    EXPECT_EQ(w->costFood(), 5000);
    EXPECT_EQ(w->costIron(), 2000);
    EXPECT_EQ(FoodText(), Cost(Window_HeroBreakUp::CostGreen, 5000));
    EXPECT_TRUE(Find<GameButton>(2803, "Rect_Top/Rect_Info/GameButton")->IsButtonEnable);
    // Less iron than the cost: red at once when the amount changes.
    PlayerModel::Instance().Mineral = 1500;
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
    NotificationManager::Instance().Update();
    EXPECT_EQ(IronText(), Cost(Window_HeroBreakUp::CostRed, 2000));
    // A second click on each row takes the pick back; the slot then shows the owned count alone,
    // without the added part.
    Pick(1009);
    Pick(1019);
    EXPECT_EQ(SlotText(w, kWarriorItem), owned);
    EXPECT_EQ(FoodText(), Cost(Window_HeroBreakUp::CostWhite, 0));
    EXPECT_EQ(IronText(), Cost(Window_HeroBreakUp::CostWhite, 0));
}

// Two picks of a row that yields the most an int holds: the slot adds them up in full.
TEST_F(HeroBreakUpWindow, TwoPicksYieldingMoreThanAnInt32ShowTheirWholeSum) {
    // `sample` keeps the table as it was and `rows` gets the changed copy, since loading replaces
    // a table that other tests read too.
    std::vector<table_fixture::NamedRow> sample, rows;
    for (const auto& r : ConfDisenchantLoot::array) {
        table_fixture::NamedRow row{{"sn", std::to_string(r->sn)}, {"buildingLevel", std::to_string(r->buildingLevel)},
                                    {"heroStar", std::to_string(r->heroStar)},
                                    {"disenchantCount", std::to_string(r->disenchantCount)},
                                    {"requireFoodCount", std::to_string(r->requireFoodCount)},
                                    {"requireIronCount", std::to_string(r->requireIronCount)}};
        sample.push_back(row);
        // Changed after the row went into `sample`, so only the test's table sees it. Two picks
        // yield 2 x 2,147,483,647 = 4,294,967,294, where a 32-bit sum would wrap to -2.
        if (r->sn == 35) row["disenchantCount"] = "2147483647";
        rows.push_back(row);
    }
    table_fixture::LoadNamed<ConfDisenchantLoot>(rows);
    Window_HeroBreakUp* w = OpenBreakUp();
    ASSERT_NE(w, nullptr);
    const auto held = ItemModel::Instance().KeyChaData(kWarriorItem);
    const std::string owned = std::to_string(held ? held->Num : 0);
    Pick(1009);
    Pick(1019);
    // The text is read while the changed table is loaded; the sample rows go back before the
    // comparison.
    const std::string text = SlotText(w, kWarriorItem);
    table_fixture::LoadNamed<ConfDisenchantLoot>(sample);
    EXPECT_EQ(text, owned + "  + <color=#ADFF31>4294967294</color>");
}

TEST_F(HeroBreakUpWindow, TheShortfallIsBoughtByTheExchangeOfItsKind) {
    struct Case {
        std::int64_t food, iron;
        std::int32_t sn, funcType;
    };
    std::vector<std::int32_t> gems;
    // Both price tables, so that each shortfall has a price of its own.
    PlayerModel& player = PlayerModel::Instance();
    player.TableFood = DiamondPrice::InitDiamondPairs<ConfFoodPrice>();
    player.TableIron = DiamondPrice::InitDiamondPairs<ConfIronPrice>();
    // Clears both price tables when the test ends, also when an assert returns early.
    struct ClearTables {
        ~ClearTables() {
            PlayerModel::Instance().TableFood.clear();
            PlayerModel::Instance().TableIron.clear();
        }
    } clearTables;
    // One five-star costs 2,500 food and 1,000 iron. With 100 of each both are short, giving type
    // 11 under resource 2; with one short the type is 12, and the resource tells food (2) from
    // iron (3).
    for (const Case c : {Case{100, 100, 2, 11}, Case{100, 15000, 2, 12}, Case{15000, 100, 3, 12}}) {
        SCOPED_TRACE(c.funcType);
        PlayerModel::Instance().Food = c.food;
        PlayerModel::Instance().Mineral = c.iron;
        ASSERT_NE(OpenBreakUp(), nullptr);
        Pick(1009);
        Click(2803, "Rect_Top/Rect_Info/GameButton");
        CompleteLoads();
        ASSERT_TRUE(UITwoManager::IsOpen(1514));
        const auto buy = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(Get(1514)->Data());
        EXPECT_EQ(buy.ConfGameResourceSn, c.sn);
        // The offer names the full cost, 2,500 or 1,000, and not the missing 2,400 or 900.
        EXPECT_EQ(buy.NeedTokenNum, c.sn == 2 ? 2500 : 1000);
        gems.push_back(buy.NeedGemNum);
        buy.ac();
        const auto exchange = LastSent<msg::CSExchangeFunc>();
        EXPECT_EQ(exchange.functype(), c.funcType);
        EXPECT_EQ(std::vector<std::int64_t>(exchange.params().begin(), exchange.params().end()), std::vector<std::int64_t>{1009});
        UITwoManager::HideWindow(1514);
        // Picking toggles, so each pass counts on a newly opened window with nothing picked.
        UITwoManager::HideWindow(2803);
    }
    // Both short: the price of the food's shortfall and of the iron's, each from its own table.
    ASSERT_EQ(gems.size(), 3u);
    // Both must be above zero, or the sum below would also hold for prices that were never worked
    // out.
    EXPECT_GT(gems[1], 0);
    EXPECT_GT(gems[2], 0);
    EXPECT_EQ(gems[0], gems[1] + gems[2]);
}

TEST_F(HeroBreakUpWindow, APickLockedOrGoneSinceIsNeverSent) {
    Store(LockableHero(1014, kFourStar, 1));
    Window_HeroBreakUp* w = OpenBreakUp();
    ASSERT_NE(w, nullptr);
    Pick(1009);
    Pick(1019);
    Pick(1014);
    // Locked from another window: dropped with its yield, whether its row shows or not.
    Store(LockableHero(1019, kFiveStar, 1, 1, true));
    // Read right after the store update, with no frame in between: the drop happens in the update
    // itself, and the other picks keep their order.
    EXPECT_EQ(HeroBreakUp::SelectHeroDatas, (std::vector<std::int32_t>{1009, 1014}));
    // 2,500 is the five-star's food and 2,000 the four-star's; the locked hero's 2,500 is gone
    // from the sum.
    EXPECT_EQ(w->costFood(), 2500 + 2000);
    // Gone from the store without an update of its own: dropped when Disenchant is pressed.
    HeroModel::Instance().Shanchu(1014);
    Click(2803, "Rect_Top/Rect_Info/GameButton");
    const auto request = LastSent<msg::CSResolveHero>();
    // The press still sends a request, for the one pick that remains.
    EXPECT_EQ(std::vector<std::int32_t>(request.heroid().begin(), request.heroid().end()), std::vector<std::int32_t>{1009});
}

// The class item slots stand centred in their strip while they fit, and more classes than fit run
// on past its right end, inside the strip's scroll content.
TEST_F(HeroBreakUpWindow, TheClassItemSlotsStandCentredAndMoreThanFitScrollOn) {
    ASSERT_NE(OpenBreakUp(), nullptr);
    auto* strip = Find<engine::RectTransform>(2803, "Rect_Top/Rect_Info/ItemBg");
    auto* group = Find<engine::RectTransform>(2803, "Rect_Top/Rect_Info/ItemBg/Group");
    ASSERT_TRUE(strip && group && group->childCount() > 0);
    // Gives a rectangle's left and right edge in world space, from two opposite corners.
    const auto xs = [](engine::Transform* t) {
        const auto c = dynamic_cast<engine::RectTransform&>(*t).GetWorldCorners();
        return std::pair{c[0].x, c[2].x};
    };
    const auto bounds = xs(strip);
    // Centred means equal gaps: strip edge to first slot on the left, last slot to strip edge on
    // the right.
    EXPECT_NEAR(xs(group->GetChild(0)).first - bounds.first, bounds.second - xs(group->GetChild(group->childCount() - 1)).second, 0.01f);
    // Eight copies of the first slot stand in for further classes and make the row wider than the
    // strip.
    for (int i = 0; i < 8; ++i) engine::SceneObject::Instantiate(group->GetChild(0)->gameObject(), &group->gameObject(), false);
    // Lays the row out at once, as the new slots would otherwise have no places yet when they are
    // measured.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    const auto content = xs(group);
    EXPECT_GT(content.second, bounds.second);
    // The content has to grow with the row, or the last slot would lie beyond what scrolling can
    // reach.
    EXPECT_LE(xs(group->GetChild(group->childCount() - 1)).second, content.second + 0.01f);
    EXPECT_NEAR(content.first, bounds.first, 0.01f) << "the strip opens at its first slot";
}
