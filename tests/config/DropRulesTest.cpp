/*
 * Fills small config tables in memory and checks the rewards worked out from them: the entry lists
 * of a drop, its texts and icons, random loot previews, hero and troop lists joined from groups,
 * and gift bags. Each test loads its rows first and then asks a row, or a builder over whole
 * tables, for the result. The tables, the owned-count hook and the random engine are shared by the
 * process. Tests that install a hook or seed the engine therefore put it back with nullptr at
 * their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "config/LanguageTexts.h"
#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "TableFixture.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/tables/ConfDropGroups.h"
#include "config/tables/ConfDropHeros.h"
#include "config/tables/ConfDropTroopGroups.h"
#include "config/tables/ConfDropTroops.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipDrop.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfItemDrop.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineRandom.h"

namespace {

using Bonus = ConfDrops::Bonus;
using E = QingQiuJiChuShuJu;
using Bonuses = std::vector<Bonus>;
using Ids = std::vector<std::int32_t>;

// Rows give just the columns they need by name. The positional Load used for other tables depends
// on column order and needs empty strings as fillers.
void LoadDrops(const std::vector<table_fixture::NamedRow>& rows) {
    table_fixture::LoadNamed<ConfDrops>(rows);
}

// Short names for the bonus kinds, so that an expected entry reads as {kind, id, count}.
constexpr std::int32_t R = ConfDrops::BonusResource, I = ConfDrops::BonusItem, H = ConfDrops::BonusHero,
                       T = ConfDrops::BonusTroop, A = ConfDrops::BonusAvatar;

// Drop 7 has food with only an upper amount and iron with only a lower one, so a reader that takes
// the wrong bound shows up at once. Drop 8 has nothing but its sn and stands for the empty case.
void LoadFullDrop() {
    LoadDrops({{{"sn", "7"}, {"gemMin", "50"}, {"gemMax", "100"}, {"foodMax", "300"}, {"ironMin", "5"}, {"exp", "40"},
                {"sureItem", "1|2"}, {"itemNum", "3|4"}, {"sureHero", "10004"}, {"sureHeroNum", "1"},
                {"sureTroop", "60101"}, {"sureTroopNum", "2"}, {"otherItemId", "1021"}, {"otherItemNum", "6"},
                {"avatarDrop", "88|89"}},
               {{"sn", "8"}}});
}

TEST(DropRules, EachReaderWalksTheRowInItsOwnOrder) {
    LoadFullDrop();
    const auto& drop = *ConfDrops::Get(7);
    // Built from the upper amounts: gems 100 and food 300. Iron is absent because only ironMin is
    // set, and exp is listed as a resource with id 101.
    const Bonuses amounts{{R, 1, 100}, {R, 2, 300}, {R, 101, 40}};
    const Bonuses items{{I, 1, 3}, {I, 2, 4}}, hero{{H, 10004, 1}}, troop{{T, 60101, 2}};
    const auto join = [](std::initializer_list<Bonuses> parts) {
        Bonuses out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    EXPECT_EQ(drop.FixedEntries(), join({amounts, items, hero, troop}));
    EXPECT_EQ(drop.ChapterBoxEntries(), join({amounts, hero, items, troop}));
    // The raid box adds the other item at the end, and the invite list then adds the avatars, each
    // with count 1. The month race list puts avatars before the amounts and leaves the other item
    // out.
    EXPECT_EQ(drop.RaidBoxEntries(), join({amounts, hero, items, troop, {{I, 1021, 6}}}));
    EXPECT_EQ(drop.InviteEntries(), join({amounts, hero, items, troop, {{I, 1021, 6}, {A, 88, 1}, {A, 89, 1}}}));
    EXPECT_EQ(drop.MonthRaceEntries(), join({hero, troop, {{A, 88, 1}, {A, 89, 1}}, amounts, items}));
    // The wheel shows the lower amounts: 50 gems where the others show 100.
    EXPECT_EQ(drop.WheelEntries(), join({{{R, 1, 50}, {R, 3, 5}}, items, hero}));
}

TEST(DropRules, AllianceShareListsTheIronColumnAsGemsOnlyBesideOtherRewards) {
    // The amounts differ on purpose: 80 can come only from ironMax and 500 only from gemMax, so
    // the expected lists show which column was read.
    LoadDrops({{{"sn", "9"}, {"gemMax", "500"}, {"ironMax", "80"}, {"sureItem", "1"}, {"itemNum", "2"}, {"sureHero", "10004"},
                {"sureHeroNum", "1"}, {"sureTroop", "60101"}, {"sureTroopNum", "3"}, {"avatarDrop", "88"}}});
    const auto& share = *ConfDrops::Get(9);
    const Bonuses rest{{I, 1, 2}, {H, 10004, 1}, {T, 60101, 3}};
    Bonuses more{{R, ConfDrops::ResGems, 80}};
    more.insert(more.end(), rest.begin(), rest.end());
    EXPECT_EQ(share.AllianceShareEntries(true), more);
    EXPECT_EQ(share.AllianceShareEntries(false), rest);
    // A count list shorter than its ids still lists every id: the one without a count shows 0.
    testconf::LogLines log;
    // The capture above starts before this load, so a message counts whether the load or the
    // listing writes it.
    LoadDrops({{{"sn", "10"}, {"sureItem", "1|2"}, {"itemNum", "2"}}});
    EXPECT_EQ(ConfDrops::Get(10)->AllianceShareEntries(false), (Bonuses{{I, 1, 2}, {I, 2, 0}}));
    EXPECT_FALSE(log.Text().empty());
}

TEST(DropRules, SevenDayTextNamesEveryPartOfTheDrop) {
    // Without a text function, the expected strings below contain the language keys themselves.
    LanguageTexts texts;
    table_fixture::Load<ConfItem>({{"1", "Bomb"}, {"2", "Axe"}, {"3", "Key"}, {"4", "Orb"}});
    // Only hero 10004 gets a row. Drop 6 names hero 77, which has none.
    table_fixture::Load<ConfHero>({{"10004"}});
    LoadDrops({{{"sn", "1"}, {"sureItem", "1|2|3|4"}, {"itemNum", "5|6|7|8"}, {"gemMin", "9"}},
               {{"sn", "2"}, {"sureItem", "1|2|3"}, {"itemNum", "5|6|7"}},
               {{"sn", "3"}, {"gemMin", "0"}, {"gemMax", "100"}, {"foodMin", "40"}, {"ironMin", "3"}},
               {{"sn", "4"}, {"avatarDrop", "88|89"}, {"sureHero", "10004"}},
               {{"sn", "5"}, {"sureHero", "10004"}},
               {{"sn", "6"}, {"sureHero", "77"}}});
    struct Case {
        std::int32_t drop;
        bool hero;
        const char* text;
    };
    // In drop 3, gemMin is 0 and so gems are skipped although gemMax is 100. In drop 4, the avatar
    // line shows 2 because "88|89" has two ids, and the hero line shows 1 although no sureHeroNum
    // is set. Drop 5 holds only a hero, so its text is empty when the hero flag is false.
    const Case cases[] = {
        // A break after the third and later items but the last, the first ones set apart on their
        // line; the gems follow on their own line.
        {1, false, "Bomb*5, Axe*6, Key*7\nOrb*8\nui_tips_title_Gems*9"},
        {2, false, "Bomb*5, Axe*6, Key*7"},
        {3, false, "ui_tips_title_Food*40\nui_tips_title_Iron*3"},  // the lower amounts of 1 or more
        {4, true, "game_client_newplayergift7_desc1*2\ngame_client_logingift7_epic_desc*1"},
        {5, true, "game_client_logingift7_epic_desc*1"},
        {5, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfDrops::Get(c.drop)->SevenDaysRewardText(c.hero), c.text) << c.drop;
    EXPECT_EQ(ConfDrops::Get(4)->DayHero(), 10004);
    EXPECT_EQ(ConfDrops::Get(6)->DayHero(), std::nullopt);  // a hero without a row is no day's hero
    EXPECT_EQ(ConfDrops::Get(3)->DayHero(), std::nullopt);
}

// The record keeps amounts in separate optional fields and puts items, heroes and troops into its
// bonus list. An unset field is therefore distinct from a zero amount.
TEST(DropRules, RewardRecordSetsOnlyPositiveAmounts) {
    LoadFullDrop();
    const auto info = ConfDrops::Get(7)->ToDropInfo();
    EXPECT_EQ(info.diamond, 100);
    EXPECT_EQ(info.food, 300);
    // Drop 7 sets ironMin to 5 but no ironMax. The record reads the upper amounts, so iron stays
    // unset.
    EXPECT_EQ(info.iron, std::nullopt);
    EXPECT_EQ(info.farmer, std::nullopt);
    EXPECT_EQ(info.exp, 40);
    EXPECT_EQ(info.bonus, (Bonuses{{I, 1, 3}, {I, 2, 4}, {H, 10004, 1}, {T, 60101, 2}}));
    EXPECT_EQ(ConfDrops::Get(7)->ToDropInfo(false).bonus.size(), 3u);  // the video chest leaves troops out

    const auto& empty = *ConfDrops::Get(8);
    // A row without rewards must equal a default record, which also catches a field filled with 0
    // instead of being left unset.
    EXPECT_EQ(empty.ToDropInfo(), ConfDrops::DropInfo{});
    EXPECT_TRUE(empty.FixedEntries().empty());
}

TEST(DropRules, EntryWithoutItsCountShowsNone) {
    LoadDrops({{{"sn", "5"}, {"sureItem", "1|2|3"}, {"itemNum", "9"}}});
    // Starts after the load, so only messages from reading the entries are counted: one for item 2
    // and one for item 3.
    LogCapture log;
    EXPECT_EQ(ConfDrops::Get(5)->FixedEntries(), (Bonuses{{I, 1, 9}, {I, 2, 0}, {I, 3, 0}}));
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST(DropRules, RewardEntriesCarryIconsAndOwnedCounts) {
    LoadDrops({{{"sn", "3"}, {"gemMax", "20"}, {"sureItem", "2"}, {"itemNum", "1"}, {"sureHero", "10001"}, {"sureHeroNum", "1"},
                {"item5DropID", "40"}},
               {{"sn", "4"}, {"foodMax", "300"}, {"item5DropID", "41"}}});
    // Ids and counts pair by position: "1|3" with "2|5" means two of item 1 and five of item 3.
    // Drop 4 points to row 41, which is not loaded here.
    table_fixture::Load<ConfItemDrop>({{"40", "1|3", "", "2|5"}});
    table_fixture::Load<ConfGameResource>({{"1", "gem", "", "icon_resource_gem"}});
    table_fixture::Load<ConfItem>({{"2", "", "icon_item_bomb"}});
    table_fixture::Load<ConfHero>({{"10001", "", "", "0", "", "icon_hero_10001"}});
    // The made-up count encodes the arguments of the call. 18001 below shows the hook was asked
    // with icon type 18 and id 1, and 19002 with type 19 and id 2. The hero entry has 0, so the
    // hook's answer was not used for it.
    DiaoLuoZhushou::HaveNum().Install([](std::int32_t iconType, std::int32_t id) { return iconType * 1000 + id; });


    const std::vector<E> fixed = DiaoLuoZhushou::GetQingQiuJiChuShuJu(3);
    EXPECT_EQ(fixed, (std::vector<E>{{1, 20, E::Token, "icon_resource_gem", 18001},
                                     {2, 1, E::Item, "icon_item_bomb", 19002},
                                     {10001, 1, E::YXIcon, "icon_hero_10001", 0}}));
    const std::vector<E> random = DiaoLuoZhushou::GetQingQiuJiChuSuijiDaojuShuJu(3);
    ASSERT_EQ(random.size(), 2u);
    EXPECT_EQ(random[1].ListID, 3);
    EXPECT_EQ(random[1].NeedNum, 5);
    // A missing item drop row, or a missing drop, gives no random entries.
    EXPECT_TRUE(DiaoLuoZhushou::GetQingQiuJiChuSuijiDaojuShuJu(4).empty());
    EXPECT_TRUE(DiaoLuoZhushou::GetQingQiuJiChuShuJu(99).empty());
    // The hook is shared by the process, so it is removed to keep these made-up counts out of
    // later tests.
    DiaoLuoZhushou::HaveNum().Install(nullptr);
}

TEST(DropRules, AnEntryTakesItsIconFromTheRowOfItsSetAndHoldsOnlyResourcesAndItems) {
    table_fixture::LoadNamed<ConfHeadPhoto>({{{"sn", "7"}, {"image", "head_frame_7"}}});
    table_fixture::LoadNamed<ConfEquip>({{{"sn", "700"}, {"icon", "icon_equip_700"}}});
    table_fixture::LoadNamed<ConfTroops>({{{"sn", "30"}, {"card", "card_troop_30"}}});
    // Answers 4 for item 902 and 0 for anything else, so item 903 shows that an owned count of
    // zero also comes through.
    DiaoLuoZhushou::HaveNum().Install([](std::int32_t iconType, std::int32_t id) { return iconType == E::Item && id == 902 ? 4 : 0; });
    struct Case {
        std::int32_t id, type;
        std::string icon;
        std::int32_t have;
    };
    // Both head icon sets read the same ConfHeadPhoto row. An id without a row, or the set number
    // 3, gives an empty icon and a count of 0 rather than a failure.
    for (const Case& c : {Case{7, E::HeadBgIcon, "head_frame_7", 0}, Case{7, E::HeadPinIcon, "head_frame_7", 0},
                          Case{700, E::Equip, "icon_equip_700", 0}, Case{30, E::TroopsIcon, "card_troop_30", 0},
                          Case{902, E::Item, "", 4}, Case{903, E::Item, "", 0}, Case{8, E::HeroPhoto, "", 0},
                          Case{7, 3, "", 0}}) {
        const E entry(c.id, 5, c.type);
        EXPECT_EQ(entry.IconName, c.icon) << c.id << " in set " << c.type;
        EXPECT_EQ(entry.HaveNum, c.have) << c.id << " in set " << c.type;
        EXPECT_EQ(entry.NeedNum, 5);
    }
    DiaoLuoZhushou::HaveNum().Install(nullptr);
}

TEST(DropRules, LootPreviewPicksDistinctCandidatesAndSometimesEquipment) {
    // Drop 1 draws from the joined candidates 1 to 5 of two item drops. Drop 2 names item drop 99,
    // which is not loaded here and adds no candidates, so only 1, 2 and 3 remain.
    LoadDrops({{{"sn", "1"}, {"item1DropID", "10"}, {"item2DropID", "11"}, {"equipDropID", "20"}},
               {{"sn", "2"}, {"item1DropID", "10"}, {"item2DropID", "99"}}});
    table_fixture::Load<ConfItemDrop>({{"10", "1|2|3"}, {"11", "4|5"}});
    table_fixture::Load<ConfEquipDrop>({{"20", "700|701"}});
    // A fixed seed makes the thousand draws repeatable, so the bounds on the equipment count
    // cannot fail by chance from run to run.
    engine::EngineRandom::Seed(42);
    int withEquip = 0;
    for (int opening = 0; opening < 1000; ++opening) {
        const auto preview = ConfDrops::Get(1)->DrawLootPreview(3);
        std::set<std::int32_t> distinct(preview.items.begin(), preview.items.end());
        // A set drops duplicates, so equal sizes prove that no item was picked twice in one
        // preview.
        ASSERT_EQ(distinct.size(), preview.items.size());
        ASSERT_TRUE(std::all_of(distinct.begin(), distinct.end(), [](std::int32_t id) { return id >= 1 && id <= 5; }));
        if (preview.equip) {
            ++withEquip;
            ASSERT_TRUE(*preview.equip == 700 || *preview.equip == 701);
            // Equipment takes one of the three places, leaving two for items.
            ASSERT_EQ(preview.items.size(), 2u);
        } else {
            ASSERT_EQ(preview.items.size(), 3u);
        }
    }
    // At even odds about 500 of 1000 previews hold equipment, with a standard deviation near 16.
    // The limits are some six deviations away, so they catch changed odds and not ordinary spread.
    EXPECT_GT(withEquip, 400);
    EXPECT_LT(withEquip, 600);
    // Fewer candidates than places: each shows once; no equipment drop, never equipment.
    const auto small = ConfDrops::Get(2)->DrawLootPreview(5);
    EXPECT_EQ(std::set<std::int32_t>(small.items.begin(), small.items.end()), (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(small.equip, std::nullopt);
    // Takes the seeded engine out again, so later tests do not go on drawing from its sequence.
    engine::EngineRandom::Replace(nullptr);
}

TEST(DropGroupRules, HeroListsJoinTypesInFileOrder) {
    // A group row holds sn, group and type; a hero row below holds sn, type and hero. The type is
    // what joins the two tables.
    table_fixture::Load<ConfDropGroups>({{"1", "7", "1"}, {"2", "7", "2"}, {"3", "8", "9"}, {"4", "6", "2"}, {"5", "6", "2"}});
    table_fixture::Load<ConfDropHeros>({{"1", "2", "10"}, {"2", "1", "11"}, {"3", "1", "12"}});
    const auto lists = ConfDropGroups::BuildHeroLists();
    // Group 7 names type 1 and then type 2, so heroes 11 and 12 come before 10, although 10 stands
    // first in the hero table. The groups' order decides first, then the order of the hero rows
    // within a type.
    EXPECT_EQ(lists.at(7), (Ids{11, 12, 10}));
    EXPECT_EQ(lists.at(8), Ids{});           // its type has no heroes
    EXPECT_EQ(lists.at(6), (Ids{10, 10}));   // a type named twice adds its heroes twice
}

TEST(DropGroupRules, TroopListsAreShuffledJoins) {
    table_fixture::Load<ConfDropTroopGroups>({{"1", "1", "1"}, {"2", "1", "2"}, {"3", "2", "5"}});
    table_fixture::Load<ConfDropTroops>({{"1", "1", "101"}, {"2", "1", "102"}, {"3", "2", "201"}, {"4", "2", "202"}});
    engine::EngineRandom::Seed(7);
    auto lists = ConfDropTroopGroups::BuildTroopLists();
    // The built order is random, so the list is sorted before comparing. This checks that every
    // troop is present exactly once, not how they were shuffled.
    std::sort(lists.at(1).begin(), lists.at(1).end());
    EXPECT_EQ(lists.at(1), (Ids{101, 102, 201, 202}));
    // Type 5 has no troops, yet its group must still have an empty list: at() would throw if the
    // key were missing.
    EXPECT_EQ(lists.at(2), Ids{});
    engine::EngineRandom::Replace(nullptr);
}

TEST(GiftBagRules, EntriesTakeDefaultsForShortArrays) {
    table_fixture::Load<ConfGiftDrop>({{"1", "2", "0|25|5", "10002|10006|10010", "3|3", "1", "600|300"},
                                       {"2", "1", "", "1|2", "1|2", "5|5", "500|500"}});
    using Entry = ConfGiftDrop::Entry;
    const auto& drop = *ConfGiftDrop::Get(1);
    // There are three ids but shorter arrays beside them. The third entry gets 0 for the value
    // missing from "3|3", 0 for the one missing from "1", and 1000 for the one missing from
    // "600|300".
    EXPECT_EQ(drop.Entries(), (std::vector<Entry>{{3, 10002, 1, 600}, {3, 10006, 0, 300}, {0, 10010, 0, 1000}}));
    // Each pair is a position counted from 1 and its odds. The first odds are 0 and get no line,
    // but the positions after it are not renumbered.
    EXPECT_EQ(drop.OddsLines(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 25}, {3, 5}}));
    // Puts the key and the arguments into the result, so the test sees which key was asked for and
    // that the odds arrive with one decimal, as in 25.0.
    LanguageTexts texts([](const std::string& key, const std::vector<engine::FormatArg>& args) {
        return key + " " + engine::FormatArgs("{0}: {1}", args);
    });
    EXPECT_EQ(drop.OddsText(), "giftbag_descriptionIn_24 2: 25.0\ngiftbag_descriptionIn_24 3: 5.0\n");
    EXPECT_TRUE(drop.HasHelp());
    EXPECT_FALSE(ConfGiftDrop::Get(2)->HasHelp());
}

TEST(GiftBagRules, ContentsOrderAndStock) {
    // Contents goes from the bag to its drop and on through specialDropID to a gift drop row. Drop
    // 501 leads to row 1; the 0 in drop 502 leads to none.
    LoadDrops({{{"sn", "501"}, {"specialDropID", "1"}}, {{"sn", "502"}, {"specialDropID", "0"}}});
    table_fixture::Load<ConfGiftDrop>({{"1", "1"}});
    // sn, type, currency, number, stars, name, iconType, icon, ... limitNumber(19) ... dropId(25)
    auto bag = [](std::string sn, std::string type, std::string iconType, std::string icon, std::string drop) {
        std::vector<std::string> row(28);
        // The indexes are one less than the column numbers above, which count from 1: limitNumber
        // is column 19 and so row[18]. All 28 cells exist, and those not set here stay empty.
        row[0] = sn, row[1] = type, row[4] = "4", row[6] = iconType, row[7] = icon, row[18] = "3", row[24] = drop;
        return row;
    };
    table_fixture::Load<ConfGiftBag>({bag("1", "3", "1", "icon_bag", "501"), bag("2", "2", "2", "Spine_Chest", "501"),
                                      bag("3", "1", "2", "../x", "502"), bag("4", "1", "1", "", "501")});
    EXPECT_NE(ConfGiftBag::Get(1)->Contents(), nullptr);
    EXPECT_EQ(ConfGiftBag::Get(3)->Contents(), nullptr);  // its drop names no gift drop

    const auto& first = *ConfGiftBag::Get(1);
    // The limit is 3 and one is bought, so two are left.
    EXPECT_EQ(first.Stock(1), 2);
    // What is left never reads below nothing, nor grows past the limit for a bought count that
    // came negative ("Stock: -2147483646" for a count of 2^31 - 1).
    for (const auto& [bought, left] : std::vector<std::pair<int, int>>{
             {0, 3}, {3, 0}, {4, 0}, {-1, 3}, {std::numeric_limits<int>::max(), 0}, {std::numeric_limits<int>::min(), 3}})
        EXPECT_EQ(first.Stock(bought), left) << bought;
    EXPECT_TRUE(first.SoldOut(3));
    // Stars count from 1 and the bag has 4, so the fourth is shown and the fifth is not.
    EXPECT_TRUE(first.StarShown(4));
    EXPECT_FALSE(first.StarShown(5));
    // Bag 1 has iconType 1, so its icon is not a model and the result is empty. Bag 2 has iconType
    // 2, and its icon text is the asset name.
    EXPECT_EQ(first.ModelAsset(), "");
    EXPECT_EQ(ConfGiftBag::Get(2)->ModelAsset(), "Spine_Chest");
    LogCapture log;
    // Bag 3 has iconType 2 as well, yet its icon "../x" is not passed on as an asset name.
    EXPECT_EQ(ConfGiftBag::Get(3)->ModelAsset(), "");
}

}  // namespace
