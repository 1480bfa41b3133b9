/*
 * Checks the rules on the tables behind offers, shop, VIP and points: which rows are listed and in
 * what order, what a calendar cell looks like, and how much can be filled up or exchanged. Each
 * test loads the tables it needs before asking, since rows are reached through static lookups.
 * Wide tables are loaded by column name, narrow ones by cell position, where the order of the
 * cells matters. Where log output counts, a LogCapture is opened after loading, so it sees just
 * the calls under test.
 */
#include <gtest/gtest.h>

#include "config/LanguageTexts.h"
#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfPointsReward.h"
#include "config/tables/ConfPointsStore.h"
#include "config/tables/ConfSell.h"
#include "config/tables/ConfShop.h"
#include "config/tables/ConfVIP.h"

namespace {

using Ids = std::vector<std::int32_t>;
using Offer = ConfSell::OpenOffer;

// Columns not named here stay empty. The result is a plain map, so tests add further cells to it
// before loading.
table_fixture::NamedRow Sell(int sn, int type, int position, int priority, int pushTime = 0) {
    return {{"sn", std::to_string(sn)}, {"type", std::to_string(type)}, {"position", std::to_string(position)},
            {"priority", std::to_string(priority)}, {"pushTime", std::to_string(pushTime)}};
}

// Wraps serial numbers as open offers whose second field is unset.
std::vector<Offer> Open(std::initializer_list<std::int32_t> sns) {
    std::vector<Offer> open;
    for (std::int32_t sn : sns) open.push_back({sn, std::nullopt});
    return open;
}

TEST(OfferRules, OffersOfAKindRiseByPriority) {
    table_fixture::LoadNamed<ConfSell>({Sell(1, 301, 1, 9), Sell(2, 301, 1, 5), Sell(3, 302, 1, 7)});
    // Row 2 with priority 5 comes before row 1 with 9. Row 3 is of another kind, and 99 is open
    // but has no row, so it is skipped.
    EXPECT_EQ(ConfSell::OffersOfKind(Open({1, 2, 3, 99}), 301), (Ids{2, 1}));
}

TEST(OfferRules, GiftButtonIconsComeFromTheSetsOfTheirKind) {
    table_fixture::LoadNamed<ConfSell>({Sell(1, 301, 1, 0), Sell(2, 305, 1, 0), Sell(3, 306, 1, 0)});
    using Sets = std::vector<std::string_view>;
    EXPECT_EQ(ConfSell::Get(1)->MainIconSets(), (Sets{"Gift", "Shop"}));
    EXPECT_EQ(ConfSell::Get(2)->MainIconSets(), Sets{"Token"});
    EXPECT_EQ(ConfSell::Get(3)->MainIconSets(), Sets{"HeroTypeIcon"});
}

TEST(OfferRules, ThePopUpStampIsKeptPerPlayerAndKindPast2038) {
    ScratchSettings settings;
    const std::string key = ConfSell::PopUpKey(7, 301);
    // The spelling is part of the stored key: with any other, stamps already saved for a player
    // would no longer be found.
    EXPECT_EQ(key, "GigtMessageTip_7_301");
    EXPECT_EQ(ConfSell::PopUpStamp(key), 0) << "nothing stored yet";
    // A stamp an earlier client stored as an int still reads.
    engine::SettingsStore::SetInt(key, 1'000'000);
    EXPECT_EQ(ConfSell::PopUpStamp(key), 1'000'000);
    // Past 2038 the stamp keeps counting: it is not held at the int32 end.
    constexpr std::int64_t after2038 = std::int64_t{1} << 32;
    ConfSell::SetPopUpStamp(key, after2038);
    EXPECT_EQ(ConfSell::PopUpStamp(key), after2038);
}

TEST(OfferRules, RowsTakenByKindInFileOrder) {
    // The last cells, 1 and 2, are what a fund stage gets as its third field when its value1 names
    // the level.
    table_fixture::Load<ConfLevelInfo>({{"10101", "1", "1", "1"}, {"10201", "1", "1", "2"}});
    auto stage = [](int sn, std::string level, int drop) {
        auto row = Sell(sn, 1702, 0, 0);
        row["value1"] = std::move(level);
        row["dropId"] = std::to_string(drop);
        return row;
    };
    auto wheel = [](int sn, int drop) {
        auto row = Sell(sn, 1008, 0, 0);
        row["dropId"] = std::to_string(drop);
        return row;
    };
    // The rows are out of serial order and the two kinds are mixed, so a sorted answer would not
    // pass.
    table_fixture::LoadNamed<ConfSell>({stage(22002, "10201", 42), wheel(10802, 8), stage(22001, "10101", 41),
                                        stage(22010, "10201", 43), stage(22003, "x", 44), wheel(10801, 9)});
    LogCapture log;
    using Stage = ConfSell::FundStage;
    EXPECT_EQ(ConfSell::GrowthFundStages(),
              (std::vector<Stage>{{22002, 42, 2, "ChapterGrowthFund_desc_05"}, {22001, 41, 1, "ChapterGrowthFund_desc_05"},
                                  {22010, 43, 2, "ChapterGrowthFund_desc_14"}, {22003, 44, 0, "ChapterGrowthFund_desc_05"}}));
    // The one message belongs to row 22003, whose value1 "x" names no level. The stage stays in
    // the list with 0 in place of the level's number.
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(ConfSell::WheelSegmentDrops(), (Ids{8, 9}));
}

TEST(OfferRules, WindowLinesDecorationsAndDayCells) {
    auto row = [](int sn, std::string itemDesc, std::string images) {
        auto r = Sell(sn, 1, 1, 0);
        r["itemDesc"] = std::move(itemDesc);
        r["dalyDecorateImage"] = images;
        r["dalyDecorateImageX"] = images.empty() ? "" : "1|2|3|4|5|6|7|8";
        r["dalyDecorateImageY"] = images.empty() ? "" : "1|2|3|4|5|6|7|8";
        r["limitNum"] = "2";
        r["dalyNormalImage"] = "normal";
        r["dalyOpenImage"] = "open";
        r["dalyDateColor"] = "#123456";
        return r;
    };
    table_fixture::LoadNamed<ConfSell>({row(1, "a|b|c|d", "1|2|3|4|5|6|7|8"), row(2, "a|b", ""), row(3, "a|b|c|d|e|f|g|h", "")});
    using Lines = ConfSell::NewbieLines;
    // The second number is the index of the last piece: 3 of four, 1 of two, 7 of eight. The list
    // holds at most six indices here, so eight pieces give 0 to 5. Passing false starts it at 1
    // instead of 0.
    EXPECT_EQ(ConfSell::Get(1)->NewbieRewardLines(true), (Lines{{0, 1, 2}, 3}));
    EXPECT_EQ(ConfSell::Get(2)->NewbieRewardLines(true), (Lines{{0, 1}, 1}));
    EXPECT_EQ(ConfSell::Get(3)->NewbieRewardLines(true), (Lines{{0, 1, 2, 3, 4, 5}, 7}));
    EXPECT_EQ(ConfSell::Get(1)->NewbieRewardLines(false), (Lines{{1, 2}, 3}));
    // Eight images with eight coordinates each still count as six decorations, and a row without
    // images has none.
    EXPECT_EQ(ConfSell::Get(1)->DecorationCount(), 6u);
    EXPECT_EQ(ConfSell::Get(2)->DecorationCount(), 0u);

    const auto& offer = *ConfSell::Get(1);
    // The limit is 2, so a count of 1 leaves the cell buyable and a count of 2 uses it up.
    EXPECT_TRUE(offer.CellBuyable(3, 1));
    EXPECT_FALSE(offer.CellBuyable(3, 2));
    using Cell = ConfSell::CellLook;
    // An empty field in a look is one that the status does not set: status 0 sets just the colour,
    // 2 just the image. The colour comes from the row's dalyDateColor.
    const std::pair<std::int32_t, std::optional<Cell>> looks[] = {
        {0, Cell{std::nullopt, "#123456", std::nullopt}},
        {1, Cell{"normal", std::nullopt, 180}},
        {2, Cell{"normal", std::nullopt, std::nullopt}},
        {3, Cell{"open", std::nullopt, std::nullopt}},
        {4, Cell{"normal", std::nullopt, std::nullopt}},
        {5, Cell{"open", "#123456", std::nullopt}},
        {6, std::nullopt},  // a status without a look leaves the cell as it was
        {-1, std::nullopt},
    };
    for (const auto& [status, look] : looks) EXPECT_EQ(offer.CalendarCell(status, false), look) << status;
    // On a free day the number takes a fixed colour, not the row's #123456; image and third field
    // are the same as for status 1 above.
    EXPECT_EQ(offer.CalendarCell(1, true), (Cell{"normal", "#FFF1A5", 180})) << "a free day's number";
}

TEST(OfferRules, CalendarCellsFallBackToTodaysRow) {
    auto day = Sell(3, 1101, 0, 0);
    day["name"] = "Day {0}";
    table_fixture::LoadNamed<ConfSell>({day, Sell(5, 1101, 0, 0)});
    LogCapture log;
    EXPECT_EQ(ConfSell::CalendarCellRow(5, 3)->sn, 5);
    // Row 9 does not exist, so today's row 3 stands in, and the fallback is not logged.
    EXPECT_EQ(ConfSell::CalendarCellRow(9, 3)->sn, 3);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ConfSell::CalendarCellRow(9, 4), nullptr);
    EXPECT_EQ(ConfSell::CalendarCellRow(9, std::nullopt), nullptr);
    // Both lookups that ended in null have logged once: the one whose row for today is missing
    // too, and the one without a today at all.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0], (LogCapture::Entry{"confSell is null,sellSn =9", engine::LogType::Error}));

    LanguageTexts texts;
    const auto& offer = *ConfSell::Get(3);
    EXPECT_EQ(offer.CalendarTitle(0, 3), "Day 3");  // no chosen cell: today's
    EXPECT_EQ(offer.CalendarTitle(5, 3), "Day 5");  // the chosen cell's day
}

// Reads through each pointer without a null check, so it is for lists that hold real rows only.
std::vector<std::int32_t> Sns(const std::vector<ConfShop::RowPtr>& rows) {
    std::vector<std::int32_t> sns;
    for (const auto& row : rows) sns.push_back(row->sn);
    return sns;
}

TEST(ShopRules, ListsAmountsAndIconSets) {
    // sn, pagIndex, typeName, typeId, value, shopImage, shopName, shopDesc, price, signType, signImage, timeTxt, sell
    table_fixture::Load<ConfShop>({
        {"1", "0", "", "1", "100", "food", "shop_food", "", "0", "0", "1", "", "1"},
        {"2", "0", "", "1", "50", "food", "shop_food_half", "", "0", "0", "1", "", "1"},
        {"3", "0", "", "8", "1", "", "", "", "50", "0", "1", "", "1"},
        {"4", "0", "", "3", "0", "energy", "shop_energy", "", "60", "0", "1", "", "0"},
        {"5", "0", "", "25", "0", "", "x", "", "10", "0", "1", "", "1"},
        {"6", "0", "", "21", "3", "", "", "", "100", "0", "1", "", "1"},
        {"7", "0", "", "5", "0", "bag", "shop_bag", "", "0", "0", "1", "", "1"},
    });
    // The expected lists follow typeId: 1 and 5 are resources, 8 is a battle item, 21 belongs to
    // the maze. Row 4 has 0 in the sell column and is in neither shop list; row 5 is on sale, but
    // its type 25 is in neither list as well.
    const ConfShop::ShopPages pages = ConfShop::ShopLists();
    EXPECT_EQ(Sns(pages.resources), (Ids{1, 2, 7}));
    EXPECT_EQ(Sns(pages.battleItems), (Ids{3}));
    EXPECT_EQ(Sns(ConfShop::MazeList()), (Ids{6}));
    // The value column is a percentage of the room left: 1000 - 300 = 700, of which row 1 gives
    // all and row 2 half, 350. A stock already above its maximum gives 0, not a negative amount.
    EXPECT_EQ(ConfShop::Get(1)->FillAmount(300, 1000), 700);
    EXPECT_EQ(ConfShop::Get(2)->FillAmount(300, 1000), 350);
    EXPECT_EQ(ConfShop::Get(2)->FillAmount(1200, 1000), 0);
    EXPECT_EQ(ConfShop::Get(1)->FillAmount(1'000'000'000, 5'000'000'001), 4'000'000'001);  // whole past 2^31
    EXPECT_EQ(ConfShop::Get(2)->FillAmount(3'000'000'000, 3'000'000'000), 0);
    EXPECT_EQ(ConfShop::Get(1)->IconSet(), "Token");
    EXPECT_EQ(ConfShop::Get(4)->IconSet(), "Item");
    EXPECT_EQ(ConfShop::Get(7)->IconSet(), "Shop");
}

TEST(ShopRules, VipLimitAndRewardRows) {
    table_fixture::Load<ConfConstants>({{"VIP_MAX_TIME", "35"}});
    table_fixture::Load<ConfVIP>({{"1", "30", "0", "", "", "", "a|b|c", "r1|r2", "", "Spine_Pet"}, {"2", "7", "0", "", "", "", "", "", "", "/abs/pet"}});
    const auto& month = *ConfVIP::Get(1);
    // Adding the card's 30 days to 10 gives 40, over the maximum of 35. Adding them to 5 gives
    // exactly 35, which is still allowed.
    EXPECT_TRUE(ConfVIP::OverMaxDays(35, 10, month.days));
    EXPECT_FALSE(ConfVIP::OverMaxDays(35, 5, month.days));
    // One list has three pieces and the other two, so the shorter one sets the number of rows.
    EXPECT_EQ(month.RewardRows(), 2u);
    EXPECT_EQ(month.PetAsset(), "Spine_Pet");
    LogCapture log;
    // An absolute path is not accepted as an asset name and reads as empty.
    EXPECT_EQ(ConfVIP::Get(2)->PetAsset(), "");
}

TEST(PointsRules, TierThresholdComesFromItsFirstRow) {
    // sn, Type, Points, ItmeSn, limitNum, Group, Position
    table_fixture::Load<ConfPointsReward>({{"1", "2", "300", "11", "1", "5"}, {"2", "2", "100", "12", "1", "5"},
                                           {"3", "2", "50", "13", "1", "2"}, {"4", "3", "10", "14", "1", "1"},
                                           {"5", "0", "3", "15", "1", "1"}});
    const auto tiers = ConfPointsReward::Tiers(2);
    ASSERT_EQ(tiers.size(), 2u);
    // Tiers rise by group, although group 5 comes first in the file.
    EXPECT_EQ(tiers[0].group, 2);
    EXPECT_EQ(tiers[1].group, 5);
    // Row 1 is the first of group 5 in the file, so its 300 is the threshold, even though the
    // sorted rewards start with row 2 and its 100 points.
    EXPECT_EQ(tiers[1].threshold, 300);
    ASSERT_EQ(tiers[1].rewards.size(), 2u);
    EXPECT_EQ(tiers[1].rewards[0]->sn, 2);
    // Type 3 gives no tiers although row 4 has that type, while type 0 gives the one tier of its
    // row.
    EXPECT_TRUE(ConfPointsReward::Tiers(3).empty());
    EXPECT_EQ(ConfPointsReward::Tiers(0).size(), 1u);
    EXPECT_EQ(ConfPointsReward::Missing(300, 120), 180);
    EXPECT_EQ(ConfPointsReward::Missing(300, 500), 0);
}

TEST(PointsRules, ExchangeStopsAtPointsOrLimit) {
    // sn, ItmeSn, limitNum, Group, Position, Points
    table_fixture::Load<ConfPointsStore>({{"3", "1", "3", "0", "0", "50"}, {"1", "2", "9", "0", "0", "0"},
                                           {"7", "2", "2147483647", "0", "0", "0"}});
    struct Case { int sn; std::int64_t held; std::int32_t made; std::int32_t most; };
    // The answer is the smaller of what the points buy and what the limit leaves. Row 3 costs 50
    // with a limit of 3: 120 points buy 2, and with 2 already made just 1 is left; 1000 points
    // would buy 20 but stop at 3. Row 1 costs 0, so its price cannot be used as a divisor, and 9 -
    // 4 = 5 are left.
    for (const Case& c : {Case{3, 120, 1, 2}, Case{3, 120, 2, 1}, Case{3, 120, 3, 0}, Case{3, 40, 0, 0}, Case{3, 1000, 0, 3},
                          // A count made below 0 is none made; the most is held at the int's top.
                          Case{3, 1000, -5, 3}, Case{7, 0, -5, INT32_MAX}, Case{7, 0, INT32_MIN, INT32_MAX}, Case{7, 0, 7, INT32_MAX - 7},
                          // Free entries stop at the limit alone, but not on a balance below nothing.
                          Case{1, 0, 4, 5}, Case{1, -1, 0, 0}}) {
        const auto& row = *ConfPointsStore::Get(c.sn);
        EXPECT_EQ(ConfPointsStore::MaxExchange(row.Points, row.limitNum, c.held, c.made), c.most) << c.sn << " " << c.held << " " << c.made;
    }
    const auto entries = ConfPointsStore::Entries();
    // The table starts with row 3, so the entries are sorted and not given in file order.
    EXPECT_EQ(entries.front()->sn, 1);
    // Rows with nothing but a serial number are enough here: 6 still lies in the small area and 7
    // no longer does.
    table_fixture::Load<ConfPointsStore>({{"6"}, {"7"}});
    EXPECT_TRUE(ConfPointsStore::Get(6)->InSmallArea());
    EXPECT_FALSE(ConfPointsStore::Get(7)->InSmallArea());
}

}  // namespace
