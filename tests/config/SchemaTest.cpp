#include <gtest/gtest.h>

#include <set>

#include "config/ConfFact.h"
#include "config/ConfSchema.h"
#include "config/tables/AllConfTables.h"

// The schema must agree with the table lists it was transcribed from: the registry's load order, the
// key types and column counts of every table, and the text-keyed tables.
namespace {

constexpr bool kText = true, kInt = false;
struct Declared {
    const char* className;
    bool textKey;
    int columns;
};

const char* const kRegistry[] = {
    "ConfAbtestBuckets", "ConfAbtestGroups", "ConfTarotPrice", "ConfTarotRewardPool", "ConfTarotGroupCount", "ConfAllianceFlag",
    "ConfAllianceLabel", "ConfAllianceNotice", "ConfAllianceRank", "ConfAllianceJurisdiction", "ConfAllianceLanguage", "ConfAllianceBoss",
    "ConfAllianceRareBossRate", "ConfAllianceBossPos", "ConfAllianceBossIndex", "ConfAllianceBossTime", "ConfAllianceWarRevive", "ConfAllianceWarSkill",
    "ConfAllianceWarEnergy", "ConfAudio", "ConfAvatarShop", "ConfBattlepassTemplate", "ConfBattlepassLevel", "ConfDailyQuestSchedule",
    "ConfBattlepassQuest", "ConfBoxTask", "ConfBuildingButton", "ConfTrainningFormula", "ConfToopsFormula", "ConfCraftFormula",
    "ConfStrongholdLimit", "ConfOutpostsAdd", "ConfBuilding", "ConfBuildingDefaultSpace", "ConfBuildingClass", "ConfChatRoom",
    "ConfEmoji", "ConfChatRoomLanguage", "ConfClientSetting", "ConfCombos", "ConfSpecialBlock", "ConfInitialBlock",
    "ConfConstants", "ConfCountry", "ConfGuideData", "ConfBuildingUpgradeData", "ConfEQuestKillWave", "ConfEQuestEnterBattle",
    "ConfEQuestFirstKillWave", "ConfLoadData", "ConfLevelFirstKillWave", "ConfVictoryQuestData", "ConfEnterMissionData", "ConfFailedQuestData",
    "ConfQuestEnterBattle", "ConfAttackQuestData", "ConfSpecialSellBuy", "ConfMopubVideoAD", "ConfFailedMissionData", "ConfTaskData",
    "ConfLevelEnterBattle", "ConfSdkPayData", "ConfVictoryMissionData", "ConfQuestFirstEnterBattle", "ConfQuestFirstKillWave", "ConfAttackEQuestData",
    "ConfSummonData", "ConfRaidData", "ConfAttackMissionData", "ConfAllianceData", "ConfSpecialSellShow", "ConfLevelFirstEnterBattle",
    "ConfFailedEQuestData", "ConfInvitation", "ConfVictoryEQuestData", "ConfVideoAd", "ConfEnterPayData", "ConfGiftBagBuy",
    "ConfOrbexVideoAd", "ConfLevelKillWave", "ConfRechargeData", "ConfWinQuestData", "ConfDedivaGuideData", "ConfEnterEQuestData",
    "ConfQuestKillWave", "ConfWinEQuestData", "ConfEnterQuestData", "ConfWinMissionData", "ConfEQuestFirstEnterBattle", "ConfItemDrop",
    "ConfHeroDrop", "ConfDrops", "ConfEquipDrop", "ConfTroopsDrop", "ConfGiftDrop", "ConfEnergyRecovery",
    "ConfEquipUpLevel", "ConfEquip", "ConfEquipUpgrade", "ConfClassName", "ConfEquipAffix", "ConfQualityRatio",
    "ConfAffixRatio", "ConfFamily", "ConfFilterWord", "ConfGameFunction", "ConfGameLanguage", "ConfLanguageMapping",
    "ConfSummonItemEffList", "ConfBattlePreLoadResTable", "ConfTiTanBgEffect", "ConfGameResource", "ConfGameSocial", "ConfGameSupport",
    "ConfGiftBag", "ConfChessPreset", "ConfGuideClient", "ConfChessFill", "ConfGuideSever", "ConfElement",
    "ConfHeadPhoto", "ConfHero", "ConfHeroUpLevel", "ConfHeroUpgrade", "ConfHeroBag", "ConfEquipBag",
    "ConfHuman", "ConfHumanAttribute", "ConfInviteReward", "ConfItem", "ConfKey", "ConfKeyServer",
    "ConfArray", "ConfChapterList", "ConfLevelInfo", "ConfBattleMap", "ConfLevelData", "ConfLocale",
    "ConfMazeCellSelectEvent", "ConfMazeInfo", "ConfMazeCellRandom", "ConfMazeCellSkill", "ConfModelSize", "ConfMonster",
    "ConfDefaultName", "ConfNotificationInfo", "ConfTumbraGuide", "ConfPathPoint", "ConfPersonPath", "ConfFoodPrice",
    "ConfIronPrice", "ConfActiveRefresh", "ConfActiveCoordinate", "ConfMonthShow", "ConfActiveInfo", "ConfActiveList",
    "ConfRaidSpecialMatchWeight", "ConfRaidMatchWeight", "ConfRaidRank", "ConfRaidResRatio", "ConfRaidRerollCost", "ConfRaidDefaultRes",
    "ConfRaidRobot", "ConfRechargePrice", "ConfRechargePackage", "ConfRelation", "ConfPathCoordinates", "ConfResident",
    "ConfSellTime", "ConfPointsStore", "ConfSignPackage", "ConfSell", "ConfPointsReward", "ConfShop",
    "ConfAddTeam", "ConfImpact", "ConfBullet", "ConfSkill", "ConfMinion", "ConfEffect",
    "ConfSpecialAttack", "ConfDropHeros", "ConfMonthHero", "ConfDropGroups", "ConfDropTroopGroups", "ConfDropTroops",
    "ConfSummonGroups", "ConfTalentClassRelation", "ConfDisenchantLoot", "ConfTalentGrid", "ConfClass", "ConfTalent",
    "ConfTask", "ConfTroops", "ConfTroopsUpLevel", "ConfBuffUp", "ConfUiHelp", "ConfVIP",
};

// Key and column count of the tables of the first share (each as declared with its columns).
const Declared kFirstShare[] = {
    {"ConfAbtestBuckets", kInt, 12}, {"ConfAbtestGroups", kInt, 7}, {"ConfActiveCoordinate", kInt, 3},
    {"ConfActiveInfo", kInt, 33}, {"ConfActiveList", kInt, 11}, {"ConfActiveRefresh", kInt, 14},
    {"ConfAddTeam", kInt, 2}, {"ConfAdmobVideoAd", kInt, 26}, {"ConfAffixRatio", kInt, 7},
    {"ConfAllianceBoss", kInt, 18}, {"ConfAllianceBossIndex", kInt, 2}, {"ConfAllianceBossPos", kInt, 3},
    {"ConfAllianceBossTime", kInt, 3}, {"ConfAllianceData", kInt, 26}, {"ConfAllianceFlag", kInt, 4},
    {"ConfAllianceJurisdiction", kText, 4}, {"ConfAllianceLabel", kInt, 8}, {"ConfAllianceLanguage", kInt, 4},
    {"ConfAllianceNotice", kText, 2}, {"ConfAllianceRank", kInt, 4}, {"ConfAllianceRareBossRate", kInt, 2},
    {"ConfAllianceWarEnergy", kInt, 2}, {"ConfAllianceWarRevive", kInt, 2}, {"ConfAllianceWarSkill", kInt, 4},
    {"ConfArray", kInt, 24}, {"ConfAttackEQuestData", kInt, 26}, {"ConfAttackMissionData", kInt, 26},
    {"ConfAttackQuestData", kInt, 26}, {"ConfAudio", kInt, 9}, {"ConfAvatarShop", kInt, 9},
    {"ConfBattleMap", kInt, 6}, {"ConfBattlePreLoadResTable", kInt, 5}, {"ConfBattlepassLevel", kInt, 14},
    {"ConfBattlepassQuest", kInt, 14}, {"ConfBattlepassTemplate", kInt, 4}, {"ConfBoxTask", kInt, 20},
    {"ConfBuffUp", kInt, 9}, {"ConfBuilding", kInt, 20}, {"ConfBuildingButton", kText, 3},
    {"ConfBuildingClass", kInt, 9}, {"ConfBuildingDefaultSpace", kInt, 3}, {"ConfBuildingUpgradeData", kInt, 26},
    {"ConfBullet", kInt, 10}, {"ConfDedivaGuideData", kInt, 26}, {"ConfEmoji", kInt, 4},
    {"ConfEnergyRecovery", kText, 4},
};

// The class pattern's list of its members.
const Declared kPatternList[] = {
    {"ConfChapterList", kInt, 18}, {"ConfChatRoom", kInt, 3}, {"ConfChatRoomLanguage", kInt, 7},
    {"ConfChessFill", kInt, 8}, {"ConfChessPreset", kInt, 4}, {"ConfClass", kInt, 7},
    {"ConfClassName", kInt, 4}, {"ConfClientSetting", kText, 2}, {"ConfCombos", kInt, 8},
    {"ConfConstants", kText, 2}, {"ConfCountry", kInt, 3}, {"ConfCraftFormula", kInt, 15},
    {"ConfDailyQuestSchedule", kInt, 4}, {"ConfDefaultName", kInt, 2}, {"ConfDisenchantLoot", kInt, 6},
    {"ConfDropGroups", kInt, 16}, {"ConfDropHeros", kInt, 6}, {"ConfDropTroopGroups", kInt, 5},
    {"ConfDropTroops", kInt, 5}, {"ConfDrops", kInt, 44}, {"ConfEQuestEnterBattle", kInt, 26},
    {"ConfEQuestFirstEnterBattle", kInt, 26}, {"ConfEQuestFirstKillWave", kInt, 26}, {"ConfEQuestKillWave", kInt, 26},
    {"ConfEffect", kInt, 14}, {"ConfElement", kInt, 31}, {"ConfEnterEQuestData", kInt, 26},
    {"ConfEnterMissionData", kInt, 26}, {"ConfEnterPayData", kInt, 26}, {"ConfEnterQuestData", kInt, 26},
    {"ConfEquip", kInt, 48}, {"ConfEquipAffix", kInt, 38}, {"ConfEquipBag", kInt, 4},
    {"ConfEquipDrop", kInt, 3}, {"ConfEquipUpLevel", kInt, 7}, {"ConfEquipUpgrade", kInt, 8},
    {"ConfFailedEQuestData", kInt, 26}, {"ConfFailedMissionData", kInt, 26}, {"ConfFailedQuestData", kInt, 26},
    {"ConfFamily", kInt, 8}, {"ConfFilterWord", kInt, 2}, {"ConfFoodPrice", kInt, 3},
    {"ConfGameFunction", kText, 2}, {"ConfGameLanguage", kText, 5}, {"ConfGameResource", kInt, 5},
    {"ConfGameSocial", kInt, 4}, {"ConfGameSupport", kInt, 3}, {"ConfGiftBag", kInt, 28},
    {"ConfGiftBagBuy", kInt, 26}, {"ConfGiftDrop", kInt, 7}, {"ConfLevelInfo", kInt, 50},
    {"ConfLevelKillWave", kInt, 26}, {"ConfLoadData", kInt, 4}, {"ConfLocale", kText, 3},
    {"ConfMazeCellRandom", kInt, 5}, {"ConfMazeCellSelectEvent", kInt, 5}, {"ConfMazeCellSkill", kInt, 9},
    {"ConfMazeInfo", kInt, 8}, {"ConfMinion", kInt, 9}, {"ConfModelSize", kInt, 9},
    {"ConfMonster", kInt, 30}, {"ConfMonthHero", kInt, 7}, {"ConfMonthShow", kInt, 10},
    {"ConfMopubVideoAD", kInt, 26}, {"ConfNotificationInfo", kInt, 3}, {"ConfOrbexVideoAd", kInt, 26},
    {"ConfOutpostsAdd", kInt, 3}, {"ConfPathCoordinates", kInt, 3}, {"ConfPathPoint", kInt, 3},
    {"ConfPersonPath", kInt, 5}, {"ConfPointsReward", kInt, 7}, {"ConfPointsStore", kInt, 6},
    {"ConfQualityRatio", kInt, 5}, {"ConfQuestEnterBattle", kInt, 26}, {"ConfQuestFirstEnterBattle", kInt, 26},
    {"ConfQuestFirstKillWave", kInt, 26}, {"ConfQuestKillWave", kInt, 26}, {"ConfRaidData", kInt, 26},
    {"ConfRaidDefaultRes", kInt, 2}, {"ConfRaidMatchWeight", kInt, 1}, {"ConfRaidRank", kInt, 12},
    {"ConfRaidRerollCost", kInt, 2}, {"ConfRaidResRatio", kInt, 3}, {"ConfRaidRobot", kInt, 14},
    {"ConfRaidSpecialMatchWeight", kInt, 1}, {"ConfRechargeData", kInt, 26}, {"ConfRechargePackage", kInt, 21},
    {"ConfRechargePrice", kInt, 4}, {"ConfRelation", kInt, 19}, {"ConfResident", kInt, 4},
    {"ConfSdkPayData", kInt, 26}, {"ConfSell", kInt, 80}, {"ConfSellTime", kInt, 7},
    {"ConfShop", kInt, 13}, {"ConfSignPackage", kInt, 5}, {"ConfSkill", kInt, 23},
    {"ConfSpecialAttack", kInt, 11}, {"ConfSpecialBlock", kInt, 2}, {"ConfSpecialSellBuy", kInt, 26},
    {"ConfSpecialSellShow", kInt, 26}, {"ConfSpeedCard", kInt, 12}, {"ConfStrongholdLimit", kInt, 4},
    {"ConfSummonData", kInt, 26}, {"ConfSummonGroups", kInt, 44}, {"ConfSummonItemEffList", kInt, 2},
    {"ConfTalent", kInt, 10}, {"ConfTalentClassRelation", kInt, 6}, {"ConfTalentGrid", kInt, 17},
    {"ConfTarotGroupCount", kInt, 4}, {"ConfTarotPrice", kInt, 7}, {"ConfTarotRewardPool", kInt, 8},
    {"ConfTask", kInt, 21}, {"ConfTaskData", kInt, 26}, {"ConfTiTanBgEffect", kInt, 2},
    {"ConfToopsFormula", kInt, 6}, {"ConfTrainningFormula", kInt, 19}, {"ConfTroops", kInt, 19},
    {"ConfTroopsDrop", kInt, 3}, {"ConfTroopsUpLevel", kInt, 7}, {"ConfTumbraGuide", kInt, 26},
    {"ConfUiHelp", kText, 5}, {"ConfVIP", kInt, 11}, {"ConfVictoryEQuestData", kInt, 26},
    {"ConfVictoryMissionData", kInt, 26}, {"ConfVictoryQuestData", kInt, 26}, {"ConfVideoAd", kInt, 26},
    {"ConfWinEQuestData", kInt, 26}, {"ConfWinMissionData", kInt, 26}, {"ConfWinQuestData", kInt, 26},
};

// The table of the tables of the second share.
const Declared kSecondShare[] = {
    {"ConfGuideClient", kInt, 32}, {"ConfGuideData", kInt, 26}, {"ConfGuideSever", kInt, 2},
    {"ConfHeadPhoto", kInt, 6}, {"ConfHero", kInt, 74}, {"ConfHeroBag", kInt, 4},
    {"ConfHeroDrop", kInt, 3}, {"ConfHeroUpLevel", kInt, 8}, {"ConfHeroUpgrade", kInt, 9},
    {"ConfHuman", kInt, 10}, {"ConfHumanAttribute", kInt, 5}, {"ConfImpact", kInt, 37},
    {"ConfInitialBlock", kInt, 3}, {"ConfInvitation", kInt, 26}, {"ConfInviteReward", kInt, 4},
    {"ConfIronPrice", kInt, 3}, {"ConfItem", kInt, 22}, {"ConfItemDrop", kInt, 4},
    {"ConfKey", kText, 11}, {"ConfKeyServer", kText, 1}, {"ConfLanguageMapping", kText, 2},
    {"ConfLevelData", kInt, 21}, {"ConfLevelEnterBattle", kInt, 26}, {"ConfLevelFirstEnterBattle", kInt, 26},
    {"ConfLevelFirstKillWave", kInt, 26},
};

const char* const kTextKeys[] = {"ConfAllianceJurisdiction", "ConfAllianceNotice", "ConfBuildingButton",
                                 "ConfClientSetting", "ConfConstants", "ConfEnergyRecovery", "ConfGameFunction",
                                 "ConfGameLanguage", "ConfKey", "ConfKeyServer", "ConfLanguageMapping",
                                 "ConfLocale", "ConfUiHelp"};

const TableSchema* byClass(std::string_view name) {
    for (const auto& t : ConfSchema::Tables())
        if (t.className == name) return &t;
    return nullptr;
}

}  // namespace

TEST(TableSchema, RegistryHoldsTheListedTablesInOrder) {
    const auto entries = Game::ConfFact::Tables();
    ASSERT_EQ(entries.size(), std::size(kRegistry));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, kRegistry[i]) << i;
    std::set<std::string_view> registered;
    for (const auto& t : ConfSchema::Tables())
        if (t.registered) registered.insert(t.className);
    EXPECT_EQ(registered.size(), std::size(kRegistry));
    EXPECT_EQ(ConfSchema::Tables().size(), 200u);
    EXPECT_FALSE(byClass("ConfAdmobVideoAd")->registered);
    EXPECT_FALSE(byClass("ConfSpeedCard")->registered);
}

TEST(TableSchema, KeyTypesAndColumnCountsMatchEveryList) {
    std::set<std::string_view> seen;
    for (const auto list : {std::span<const Declared>(kFirstShare), std::span<const Declared>(kPatternList),
                            std::span<const Declared>(kSecondShare)}) {
        for (const auto& d : list) {
            const TableSchema* t = byClass(d.className);
            ASSERT_NE(t, nullptr) << d.className;
            EXPECT_EQ(t->columns.size(), static_cast<std::size_t>(d.columns)) << d.className;
            EXPECT_EQ(t->keyType == ColumnType::String, d.textKey) << d.className;
            EXPECT_EQ(t->columns[0].name, "sn") << d.className;
            EXPECT_EQ(t->keyType, t->columns[0].type) << d.className;
            EXPECT_EQ(t->fileName, std::string(d.className + 4) + ".bytes");
            seen.insert(d.className);
        }
    }
    EXPECT_EQ(seen.size(), 200u);
    std::set<std::string_view> textKeyed;
    for (const auto& t : ConfSchema::Tables())
        if (t.keyType == ColumnType::String) textKeyed.insert(t.className);
    EXPECT_EQ(textKeyed, std::set<std::string_view>(std::begin(kTextKeys), std::end(kTextKeys)));
}

TEST(TableSchema, GeneratedClassesFollowTheSchema) {
    static_assert(ConfHero::ColumnCount == 74);
    static_assert(ConfToopsFormula::FileName == "ToopsFormula.bytes");
    static_assert(std::is_same_v<ConfKey::KeyArg, std::string_view>);
    static_assert(std::is_same_v<decltype(ConfAllianceRank::Permission), const std::int64_t>);
    static_assert(std::is_same_v<decltype(ConfSummonGroups::canFree), const bool>);
    const TableSchema* sell = byClass("ConfSell");
    std::size_t i = 0;
    ConfSell::VisitColumns([&](std::string_view name, auto) {
        EXPECT_EQ(name, sell->columns[i++].name);
        return false;
    });
    EXPECT_EQ(i, sell->columns.size());
}
