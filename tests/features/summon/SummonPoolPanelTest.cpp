// The pool windows' logic on the sample pools: card looks and drag snaps, the draw buttons' rows
// with the ten-token check and the holdings colours, the chest panel with its cooldown and
// sold-out supply, and the request table.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "features/summon/SummonPoolPanel.h"
#include "ui/LanguageManager.h"

namespace {

using P = SummonPoolPanel;

const ConfSummonGroups& Row(int sn) { return *ConfSummonGroups::Get(sn); }

msg::DSummonInfo Record(int sn, int leftFree = 0, std::int64_t nextFree = 0) {
    msg::DSummonInfo r;
    r.set_summonsn(sn);
    r.set_canfree(true);
    r.set_leftfreetimes(leftFree);
    r.set_nextfreesummontime(nextFree);
    return r;
}

const engine::Color kGreen{173 / 255.0f, 1.0f, 49 / 255.0f, 1.0f};
const engine::Color kRed{238 / 255.0f, 187 / 255.0f, 187 / 255.0f, 1.0f};

class SummonPoolPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    static std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
};

TEST_F(SummonPoolPanelTest, CardsScaleAndSortByTheirDistanceToTheCentre) {
    struct Case { float distance, closeness; std::optional<int> order; float troopAlpha; };
    for (const Case& c : {Case{0, 1.0f, 24, 1.0f}, Case{-80, 0.92f, 24, 0.84f}, Case{250, 0.75f, std::nullopt, 0.5f},
                          Case{500, 0.5f, 23, 0.0f}, Case{-1800, 0.5f, 23, 0.0f}}) {
        EXPECT_FLOAT_EQ(P::CardCloseness(c.distance), c.closeness) << c.distance;
        EXPECT_EQ(P::CardSortingOrder(P::CardCloseness(c.distance)), c.order) << c.distance;
        EXPECT_FLOAT_EQ(P::TroopAlpha(c.distance, 500), c.troopAlpha) << c.distance;
    }
    EXPECT_FLOAT_EQ(P::TroopAlpha(250, 1000), 0.75f);  // the Atlantis window's wider fade
}

TEST_F(SummonPoolPanelTest, ADragSnapsByItsSpeedAndTheNearestCardsCorner) {
    struct Case { float velocity; float corner; std::int64_t target; };
    for (const Case& c : {Case{59, 10, 100}, Case{-59, -10, 100}, Case{200, 0, 99}, Case{200, -3, 100}, Case{-200, 0, 101},
                          Case{-200, 4, 100}, Case{0, 0, 100}}) {
        EXPECT_EQ(P::DragEndTarget(c.velocity, 100, c.corner), c.target) << c.velocity << " " << c.corner;
    }
    EXPECT_FALSE(P::AutoAdvanceDue(15.0f, 10.0f, false));
    EXPECT_TRUE(P::AutoAdvanceDue(15.1f, 10.0f, false));
    EXPECT_FALSE(P::AutoAdvanceDue(60.0f, 10.0f, true));  // an info window is open
}

TEST_F(SummonPoolPanelTest, DrawButtonsTakeTheFirstRowThatAppliesThenTheTenTokenCheck) {
    // Outside priorities 1 to 4: gems only, the ten buttons left alone.
    auto b = P::RefreshBtn(Row(50001), Record(50001), std::nullopt, false, false);
    EXPECT_TRUE(b.oneBtn);
    EXPECT_FALSE(b.freeBtn);
    EXPECT_EQ(b.oneCost, "320");
    EXPECT_FALSE(b.tenBtn.has_value());

    // A free draw left: the free caption, for a VIP player with the VIP draws counted.
    b = P::RefreshBtn(Row(10001), Record(10001, 1), std::nullopt, false, true);
    EXPECT_TRUE(b.freeBtn && b.freeCaption && b.freeBtnTimeTxt);
    EXPECT_FALSE(b.oneBtn || b.tokenGroup);
    EXPECT_EQ(b.freeCaptionText, LanguageManager::Instance().GetLanguageText("summon_free_txt_002", 2));
    EXPECT_EQ(P::RefreshBtn(Row(10001), Record(10001, 1), std::nullopt, true, false).freeBtnTimeTxt, false);

    // Tokens for one draw: the token price and the holdings in green; the ten button stays.
    b = P::RefreshBtn(Row(30001), Record(30001), 5, false, false);
    EXPECT_TRUE(b.freeBtn && b.tokenGroup && b.IsCanFreeSummon);
    EXPECT_FALSE(b.oneBtn || b.freeCaption);
    EXPECT_EQ(b.tokenCost, "x1");
    ASSERT_TRUE(b.holdings);
    EXPECT_EQ(b.holdings->text, "5/1");
    EXPECT_EQ(b.holdings->color, kGreen);
    EXPECT_EQ(b.tenBtn, true);
    EXPECT_EQ(b.freeTenBtn, false);

    // Ten draws' tokens: the ten-token button in place of the ten button.
    b = P::RefreshBtn(Row(30001), Record(30001), 12, false, false);
    EXPECT_EQ(b.freeTenBtn, true);
    EXPECT_EQ(b.tenBtn, false);
    EXPECT_EQ(b.freeTenCost, "x10");
    EXPECT_EQ(b.freeTenHoldings->text, "12/10");

    // No tokens: the gem price, the holdings in red; the free pool shows its clock.
    b = P::RefreshBtn(Row(30001), Record(30001), 0, false, false);
    EXPECT_TRUE(b.oneBtn && !b.freeBtn && !b.IsCanFreeSummon);
    EXPECT_EQ(b.oneCost, "300");
    EXPECT_EQ(b.holdings->color, kRed);
    EXPECT_FALSE(b.countdown);
    b = P::RefreshBtn(Row(10001), Record(10001, 0, 3'725'000), std::nullopt, false, false);
    EXPECT_TRUE(b.countdown);
    EXPECT_EQ(b.countdownText, Lang("summon_main_panel_desc_003") + " 1h 02m ");
    EXPECT_FALSE(b.holdings);
}

TEST_F(SummonPoolPanelTest, TheChestPanelCountsChestsAndGreysOnlyWhileClosed) {
    msg::DSummonInfo record = Record(30001);
    record.set_signboxtimes(23);
    auto c = P::RefreshBox(Row(30001), record, false);
    EXPECT_TRUE(c.shown && c.glow);
    EXPECT_EQ(c.boxNum, 2);
    EXPECT_EQ(c.count, "x2");
    EXPECT_EQ(c.progress, "3/10");
    EXPECT_FLOAT_EQ(c.slider, 0.3f);
    EXPECT_FALSE(c.sliderGrey || c.iconGrey);
    EXPECT_FALSE(P::RefreshBox(Row(10001), Record(10001), false).shown);  // the free pool has no chest

    // A cooldown just over one hour counts down; when it runs out the grey goes again.
    record.set_signboxtimes(5);
    record.set_epicboxcdtime(1'500);
    c = P::RefreshBox(Row(30001), record, false);
    EXPECT_TRUE(c.sliderGrey && c.iconGrey);
    EXPECT_FLOAT_EQ(c.slider, 0.0f);
    c = P::TickCooldown(Row(30001), record);
    EXPECT_EQ(record.epicboxcdtime(), 500);
    EXPECT_TRUE(c.iconGrey);
    c = P::TickCooldown(Row(30001), record);
    EXPECT_EQ(c.progress, "0/10");
    EXPECT_FALSE(c.sliderGrey || c.iconGrey);

    // The Atlantis chest sold out: its text, grey while no chest is ready.
    msg::DSummonInfo atlantis = Record(50001);
    atlantis.set_signboxtimes(5);
    atlantis.set_leftatlasboxs(0);
    c = P::RefreshBox(Row(50001), atlantis, true);
    EXPECT_EQ(c.progress, Lang("hero_summon_sold_out_txt"));
    EXPECT_TRUE(c.sliderGrey && c.iconGrey);
    atlantis.set_leftatlasboxs(2);
    EXPECT_EQ(P::RefreshBox(Row(50001), atlantis, true).progress, "5/10");
}

TEST_F(SummonPoolPanelTest, EachPressSendsItsWayAndRecordsItsPayment) {
    struct Case { P::Press press; std::int32_t way, type; bool ten; };
    for (const Case& c : {Case{P::Press::Free, 1, 0, false}, Case{P::Press::Token, 2, 2, false}, Case{P::Press::OneGem, 3, 1, false},
                          Case{P::Press::TenGems, 4, 1, true}, Case{P::Press::ThirtyGems, 5, 1, false},
                          Case{P::Press::TenTokens, 6, 2, true}}) {
        const auto d = P::DrawFor(c.press);
        EXPECT_EQ(d.summonWay, c.way);
        EXPECT_EQ(d.SummonType, c.type) << c.way;
        EXPECT_EQ(d.isTen, c.ten) << c.way;
    }
    EXPECT_EQ(P::AnalyticsEvent(30001), "tga_summon_epic_hero");
    EXPECT_EQ(P::AnalyticsEvent(20001), "tga_summon_epic_troop");
    EXPECT_EQ(P::AnalyticsEvent(10001), "tga_summon_daily");
    EXPECT_EQ(P::AnalyticsEvent(40001), "");
}

}  // namespace
