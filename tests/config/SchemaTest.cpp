#include <gtest/gtest.h>

#include <set>

#include "config/ConfFact.h"
#include "config/ConfSchema.h"
#include "config/tables/AllConfTables.h"

// The schema must agree with the table lists it was transcribed from: the registry's load order, the
// key types and column counts of every table, and the text-keyed tables.
namespace {

constexpr bool S = true, I = false;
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
    {"ConfAbtestBuckets", I, 12}, {"ConfAbtestGroups", I, 7}, {"ConfActiveCoordinate", I, 3},
    {"ConfActiveInfo", I, 33}, {"ConfActiveList", I, 11}, {"ConfActiveRefresh", I, 14},
    {"ConfAddTeam", I, 2}, {"ConfAdmobVideoAd", I, 26}, {"ConfAffixRatio", I, 7},
    {"ConfAllianceBoss", I, 18}, {"ConfAllianceBossIndex", I, 2}, {"ConfAllianceBossPos", I, 3},
    {"ConfAllianceBossTime", I, 3}, {"ConfAllianceData", I, 26}, {"ConfAllianceFlag", I, 4},
    {"ConfAllianceJurisdiction", S, 4}, {"ConfAllianceLabel", I, 8}, {"ConfAllianceLanguage", I, 4},
    {"ConfAllianceNotice", S, 2}, {"ConfAllianceRank", I, 4}, {"ConfAllianceRareBossRate", I, 2},
    {"ConfAllianceWarEnergy", I, 2}, {"ConfAllianceWarRevive", I, 2}, {"ConfAllianceWarSkill", I, 4},
    {"ConfArray", I, 24}, {"ConfAttackEQuestData", I, 26}, {"ConfAttackMissionData", I, 26},
    {"ConfAttackQuestData", I, 26}, {"ConfAudio", I, 9}, {"ConfAvatarShop", I, 9},
    {"ConfBattleMap", I, 6}, {"ConfBattlePreLoadResTable", I, 5}, {"ConfBattlepassLevel", I, 14},
    {"ConfBattlepassQuest", I, 14}, {"ConfBattlepassTemplate", I, 4}, {"ConfBoxTask", I, 20},
    {"ConfBuffUp", I, 9}, {"ConfBuilding", I, 20}, {"ConfBuildingButton", S, 3},
    {"ConfBuildingClass", I, 9}, {"ConfBuildingDefaultSpace", I, 3}, {"ConfBuildingUpgradeData", I, 26},
    {"ConfBullet", I, 10}, {"ConfDedivaGuideData", I, 26}, {"ConfEmoji", I, 4},
    {"ConfEnergyRecovery", S, 4},
};

// The class pattern's list of its members.
const Declared kPatternList[] = {
    {"ConfChapterList", I, 18}, {"ConfChatRoom", I, 3}, {"ConfChatRoomLanguage", I, 7},
    {"ConfChessFill", I, 8}, {"ConfChessPreset", I, 4}, {"ConfClass", I, 7},
    {"ConfClassName", I, 4}, {"ConfClientSetting", S, 2}, {"ConfCombos", I, 8},
    {"ConfConstants", S, 2}, {"ConfCountry", I, 3}, {"ConfCraftFormula", I, 15},
    {"ConfDailyQuestSchedule", I, 4}, {"ConfDefaultName", I, 2}, {"ConfDisenchantLoot", I, 6},
    {"ConfDropGroups", I, 16}, {"ConfDropHeros", I, 6}, {"ConfDropTroopGroups", I, 5},
    {"ConfDropTroops", I, 5}, {"ConfDrops", I, 44}, {"ConfEQuestEnterBattle", I, 26},
    {"ConfEQuestFirstEnterBattle", I, 26}, {"ConfEQuestFirstKillWave", I, 26}, {"ConfEQuestKillWave", I, 26},
    {"ConfEffect", I, 14}, {"ConfElement", I, 31}, {"ConfEnterEQuestData", I, 26},
    {"ConfEnterMissionData", I, 26}, {"ConfEnterPayData", I, 26}, {"ConfEnterQuestData", I, 26},
    {"ConfEquip", I, 48}, {"ConfEquipAffix", I, 38}, {"ConfEquipBag", I, 4},
    {"ConfEquipDrop", I, 3}, {"ConfEquipUpLevel", I, 7}, {"ConfEquipUpgrade", I, 8},
    {"ConfFailedEQuestData", I, 26}, {"ConfFailedMissionData", I, 26}, {"ConfFailedQuestData", I, 26},
    {"ConfFamily", I, 8}, {"ConfFilterWord", I, 2}, {"ConfFoodPrice", I, 3},
    {"ConfGameFunction", S, 2}, {"ConfGameLanguage", S, 5}, {"ConfGameResource", I, 5},
    {"ConfGameSocial", I, 4}, {"ConfGameSupport", I, 3}, {"ConfGiftBag", I, 28},
    {"ConfGiftBagBuy", I, 26}, {"ConfGiftDrop", I, 7}, {"ConfLevelInfo", I, 50},
    {"ConfLevelKillWave", I, 26}, {"ConfLoadData", I, 4}, {"ConfLocale", S, 3},
    {"ConfMazeCellRandom", I, 5}, {"ConfMazeCellSelectEvent", I, 5}, {"ConfMazeCellSkill", I, 9},
    {"ConfMazeInfo", I, 8}, {"ConfMinion", I, 9}, {"ConfModelSize", I, 9},
    {"ConfMonster", I, 30}, {"ConfMonthHero", I, 7}, {"ConfMonthShow", I, 10},
    {"ConfMopubVideoAD", I, 26}, {"ConfNotificationInfo", I, 3}, {"ConfOrbexVideoAd", I, 26},
    {"ConfOutpostsAdd", I, 3}, {"ConfPathCoordinates", I, 3}, {"ConfPathPoint", I, 3},
    {"ConfPersonPath", I, 5}, {"ConfPointsReward", I, 7}, {"ConfPointsStore", I, 6},
    {"ConfQualityRatio", I, 5}, {"ConfQuestEnterBattle", I, 26}, {"ConfQuestFirstEnterBattle", I, 26},
    {"ConfQuestFirstKillWave", I, 26}, {"ConfQuestKillWave", I, 26}, {"ConfRaidData", I, 26},
    {"ConfRaidDefaultRes", I, 2}, {"ConfRaidMatchWeight", I, 1}, {"ConfRaidRank", I, 12},
    {"ConfRaidRerollCost", I, 2}, {"ConfRaidResRatio", I, 3}, {"ConfRaidRobot", I, 14},
    {"ConfRaidSpecialMatchWeight", I, 1}, {"ConfRechargeData", I, 26}, {"ConfRechargePackage", I, 21},
    {"ConfRechargePrice", I, 4}, {"ConfRelation", I, 19}, {"ConfResident", I, 4},
    {"ConfSdkPayData", I, 26}, {"ConfSell", I, 80}, {"ConfSellTime", I, 7},
    {"ConfShop", I, 13}, {"ConfSignPackage", I, 5}, {"ConfSkill", I, 23},
    {"ConfSpecialAttack", I, 11}, {"ConfSpecialBlock", I, 2}, {"ConfSpecialSellBuy", I, 26},
    {"ConfSpecialSellShow", I, 26}, {"ConfSpeedCard", I, 12}, {"ConfStrongholdLimit", I, 4},
    {"ConfSummonData", I, 26}, {"ConfSummonGroups", I, 44}, {"ConfSummonItemEffList", I, 2},
    {"ConfTalent", I, 10}, {"ConfTalentClassRelation", I, 6}, {"ConfTalentGrid", I, 17},
    {"ConfTarotGroupCount", I, 4}, {"ConfTarotPrice", I, 7}, {"ConfTarotRewardPool", I, 8},
    {"ConfTask", I, 21}, {"ConfTaskData", I, 26}, {"ConfTiTanBgEffect", I, 2},
    {"ConfToopsFormula", I, 6}, {"ConfTrainningFormula", I, 19}, {"ConfTroops", I, 19},
    {"ConfTroopsDrop", I, 3}, {"ConfTroopsUpLevel", I, 7}, {"ConfTumbraGuide", I, 26},
    {"ConfUiHelp", S, 5}, {"ConfVIP", I, 11}, {"ConfVictoryEQuestData", I, 26},
    {"ConfVictoryMissionData", I, 26}, {"ConfVictoryQuestData", I, 26}, {"ConfVideoAd", I, 26},
    {"ConfWinEQuestData", I, 26}, {"ConfWinMissionData", I, 26}, {"ConfWinQuestData", I, 26},
};

// The table of the tables of the second share.
const Declared kSecondShare[] = {
    {"ConfGuideClient", I, 32}, {"ConfGuideData", I, 26}, {"ConfGuideSever", I, 2},
    {"ConfHeadPhoto", I, 6}, {"ConfHero", I, 74}, {"ConfHeroBag", I, 4},
    {"ConfHeroDrop", I, 3}, {"ConfHeroUpLevel", I, 8}, {"ConfHeroUpgrade", I, 9},
    {"ConfHuman", I, 10}, {"ConfHumanAttribute", I, 5}, {"ConfImpact", I, 37},
    {"ConfInitialBlock", I, 3}, {"ConfInvitation", I, 26}, {"ConfInviteReward", I, 4},
    {"ConfIronPrice", I, 3}, {"ConfItem", I, 22}, {"ConfItemDrop", I, 4},
    {"ConfKey", S, 11}, {"ConfKeyServer", S, 1}, {"ConfLanguageMapping", S, 2},
    {"ConfLevelData", I, 21}, {"ConfLevelEnterBattle", I, 26}, {"ConfLevelFirstEnterBattle", I, 26},
    {"ConfLevelFirstKillWave", I, 26},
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
