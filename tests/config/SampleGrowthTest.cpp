// The sample game's growth, home, alliance and player tables must fit its heroes, items and levels:
// every id a rule follows names a row, and every rule walks the sample without a miss; and every
// sound its audio table names is one of its assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "SampleGame.h"
#include "TableFixture.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/rules/DiamondPrice.h"
#include "config/rules/EquipType.h"
#include "config/rules/LevelWalk.h"
#include "config/rules/TalentResetPrice.h"
#include "config/tables/AllConfTables.h"

namespace {

class SampleGrowth : public ::testing::Test {
protected:
    // Checked in every test so a load failure fails, not skips.
    void SetUp() override { ASSERT_TRUE(sample_game::Loaded()); }
};

TEST_F(SampleGrowth, EveryHeroHasATalentTreeItCanLearn) {
    const auto trees = ConfTalentGrid::BuildTrees();
    testconf::LogLines log;
    for (const auto& hero : ConfHero::array) {
        const auto relation = ConfTalentClassRelation::ForHero(hero->heroClass, hero->star);
        ASSERT_NE(relation, nullptr) << hero->sn;
        const auto tree = trees.find(relation->talentGridId);
        ASSERT_NE(tree, trees.end()) << hero->sn;
        // The drawn cells: rows from 1 down to the first gap.
        std::vector<ConfTalentGrid::RowPtr> cells;
        for (int row = 1; tree->second.columnsByRow.count(row); ++row)
            for (int column : tree->second.columnsByRow.at(row)) {
                const int key = ConfTalentGrid::CellKey(relation->talentGridId, row, column).value_or(0);
                cells.push_back(ConfTalentGrid::Get(key));
                ASSERT_TRUE(cells.back()) << key;
                ASSERT_TRUE(ConfTalent::Get(cells.back()->relatedTalentId)) << key;
            }
        EXPECT_GE(cells.size(), 5u) << hero->sn;
        for (const auto& cell : cells) {
            EXPECT_TRUE(ConfItem::Get(cell->reqItemId)) << cell->sn;
            EXPECT_EQ(cell->reqItemId, ConfClass::Get(hero->heroClass)->classItemId) << cell->sn;
        }
        // learning down the left side of every pair reaches the last row
        std::vector<int> learned;
        for (const auto& cell : cells)
            if (cell->column != 2 && cell->Open(learned)) learned.push_back(cell->sn);
        EXPECT_EQ(learned.back(), cells.back()->sn) << hero->sn;
        EXPECT_GT(ConfTalent::GetTalentAddPower(learned, relation.get()), 0.0f);
        const TalentResetPrice price = TalentResetPrice::Read();
        EXPECT_GT(price.GemCost(price.GivenBack(learned)), 0);
    }
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SampleGrowth, EquipmentLevelsAndRanksUpThroughEveryRow) {
    ASSERT_FALSE(ConfEquip::array.empty());
    for (const auto& equip : ConfEquip::array) {
        SCOPED_TRACE(equip->sn);
        ASSERT_EQ(static_cast<int>(equip->titleLv.size()), equip->maxTitle);
        EXPECT_GT(equip->MainStatBase(), 0.0f);
        for (int rank = 1; rank <= equip->maxTitle; ++rank) {
            const int cap = *equip->RankCap(rank);
            for (int level = 1; level <= cap; ++level) {
                const ConfEquipUpLevel* row = ConfEquipUpLevel::Find(equip->star, rank, level);
                ASSERT_TRUE(row) << rank << "/" << level;
                EXPECT_EQ(row->upgradeExp == 0, level == cap) << rank << "/" << level;
            }
            EXPECT_EQ(equip->PreviewLevelUp(rank, 1, 1000000).level, cap);
            if (rank < equip->maxTitle) {
                const ConfEquipUpgrade* up = equip->UpgradeRow(rank);
                ASSERT_TRUE(up) << rank;
                for (int item : up->material) EXPECT_TRUE(ConfItem::Get(item)) << item;
            }
        }
        // the stat grows with level and rank, and a roll at the top of the width grades 5
        const int stat = equip->classA;
        const float top = equip->MainStatBase() + equip->Columns(stat).rollWidth;
        const int low = equip->GetEquipStat(stat, nullptr, 1, 1, top, 0.0f);
        EXPECT_GT(low, 0);
        EXPECT_LT(low, equip->GetEquipStat(stat, ConfEquipAffix::array.front().get(), 3, 30, top, 1.0f));
        EXPECT_EQ(ConfQualityRatio::RollGrade(*equip, stat, low, top), 5);
    }
    for (const auto& affix : ConfEquipAffix::array) EXPECT_TRUE(ConfQualityRatio::Get(affix->rarity)) << affix->sn;
    for (const auto& drop : ConfEquipDrop::array)
        for (int id : drop->EquipID) EXPECT_TRUE(ConfEquip::Get(id)) << id;
    for (const auto& hero : ConfHero::array)
        for (int college : {1, 2, 3}) EXPECT_TRUE(ConfDisenchantLoot::Find(college, hero->star)) << hero->sn;
    EXPECT_TRUE(ConfDisenchantLoot::Find(std::nullopt, 3));
}

TEST_F(SampleGrowth, TroopsFitTheHeroesColoursAndGrowToTheirCaps) {
    for (const auto& hero : ConfHero::array) {
        const ConfTroops* troop = ConfTroops::DefaultTroopFor(hero->relation);
        ASSERT_TRUE(troop) << hero->sn;
        EXPECT_TRUE(troop->GoesWith(hero->relation));
    }
    EXPECT_TRUE(ConfTroops::Get(21101));
    const int topMagic = static_cast<int>(ConfToopsFormula::array.size());
    for (const auto& troop : ConfTroops::array) {
        SCOPED_TRACE(troop->sn);
        const std::optional<int> cap = troop->LevelCap(topMagic);
        ASSERT_TRUE(cap);
        EXPECT_EQ(*cap, troop->maxLevel);
        for (int level = 1; level <= *cap; ++level) {
            ASSERT_TRUE(ConfTroopsUpLevel::Find(troop->star, level)) << level;
            const std::optional<int> buff = troop->BuffUpKey(level);
            EXPECT_TRUE(buff && ConfBuffUp::Get(*buff)) << level;
        }
        EXPECT_EQ(troop->PreviewLevelUp(1, 1000000, *cap).level, *cap);
    }
    // A troop of more stars gives more than one of fewer of its colour at every level both reach;
    // the default troops show their own row's figures instead.
    const auto total = [](const ConfTroops& troop, int level) {
        const auto& row = ConfBuffUp::Get(*troop.BuffUpKey(level));
        return row->buff1 + row->buff2 + row->buff3 + row->buff4 + row->buff5 + row->buff6;
    };
    for (const auto& low : ConfTroops::array)
        for (const auto& high : ConfTroops::array) {
            if (low->sn <= 5 || high->sn <= 5 || low->relation != high->relation || low->star >= high->star) continue;
            for (int level = 1; level <= std::min(low->maxLevel, high->maxLevel); ++level)
                EXPECT_GT(total(*high, level), total(*low, level)) << low->sn << " and " << high->sn << " at level " << level;
        }
}

TEST_F(SampleGrowth, HomeBuildingsCostAndProduceKnownResources) {
    for (const auto& building : ConfBuilding::array) {
        SCOPED_TRACE(building->sn);
        EXPECT_TRUE(ConfBuildingClass::Get(building->buildingClass));
        if (building->OffersUpgrade()) {
            const auto next = ConfBuilding::Get(building->nextLevelSn);
            ASSERT_TRUE(next);
            EXPECT_EQ(next->level, building->level + 1);
            EXPECT_TRUE(ConfGameResource::Get(building->upgradeResource));
            EXPECT_GE(building->SkipCost(building->upgradeTime), 1);
        }
        for (int resource : {building->producesResource1, building->producesResource2, building->storedResource1Type,
                             building->storedResource2Type})
            EXPECT_TRUE(resource == 0 || ConfGameResource::Get(resource)) << resource;
    }
    // every kind can be built somewhere the stronghold's top level opens
    const auto topStronghold = static_cast<std::int32_t>(ConfStrongholdLimit::array.size());
    const auto open = ConfBuildingDefaultSpace::PlacesFor(*ConfStrongholdLimit::OpenArea(topStronghold)).open;
    EXPECT_EQ(open.size(), ConfBuildingDefaultSpace::array.size());
    for (const auto& first : ConfBuilding::FirstRows()) {
        const auto& kind = ConfBuildingClass::Get(first->buildingClass);
        EXPECT_NE(ConfBuildingDefaultSpace::FreePlace(8, kind->build, [](int) { return false; }), 0) << first->sn;
    }
    // The forge names a recipe by what it makes: two recipes of one item read as one.
    std::set<int> crafted;
    for (const auto& craft : ConfCraftFormula::array) {
        EXPECT_TRUE(ConfItem::Get(craft->craftItem)) << craft->sn;
        EXPECT_TRUE(crafted.insert(craft->craftItem).second) << craft->sn << " makes what another recipe makes";
        for (int item : craft->produceCostItem) EXPECT_TRUE(ConfItem::Get(item)) << craft->sn;
        EXPECT_TRUE(ConfGameResource::Get(craft->produceResource) && ConfGameResource::Get(craft->researchResource));
    }
    for (const auto& train : ConfTrainningFormula::array) {
        EXPECT_TRUE(ConfHero::Get(train->getHero)) << train->sn;
        EXPECT_EQ(ConfGameResource::Get(train->produce2Resource)->resType, "Recruit");
    }
    EXPECT_EQ(ConfCraftFormula::GetConfCraftFormulas(1).size(), ConfCraftFormula::array.size());
    EXPECT_TRUE(DiamondPrice::IsPriceCurve(DiamondPrice::InitDiamondPairs<ConfFoodPrice>()));
    EXPECT_TRUE(DiamondPrice::IsPriceCurve(DiamondPrice::InitDiamondPairs<ConfIronPrice>()));
    for (const auto& tier : ConfRaidRank::array) {
        EXPECT_TRUE(ConfBattleMap::Get(tier->battlefield)) << tier->sn;
        EXPECT_TRUE(ConfRaidRerollCost::Get(tier->sn)) << tier->sn;
    }
}

TEST_F(SampleGrowth, AllianceAndPlayerRowsCoverWhatTheirReadersName) {
    for (const auto& titan : ConfAllianceBoss::array) {
        // The titan battle's one wave: the level data's boss in its closing formation.
        const auto& level = ConfLevelData::Get(ConfAllianceBoss::LevelDataOf(titan->sn));
        ASSERT_TRUE(level) << titan->sn;
        EXPECT_TRUE(ConfMonster::Get(level->boss1)) << titan->sn;
        EXPECT_TRUE(ConfArray::Get(level->endArray)) << titan->sn;
        EXPECT_TRUE(ConfBattleMap::Get(titan->battlefield)) << titan->sn;
        EXPECT_TRUE(ConfItem::Get(titan->specialDropShow)) << titan->sn;
    }
    for (const auto& chapter : ConfAllianceBossIndex::array)
        EXPECT_TRUE(ConfAllianceBossIndex::DrawPlace(chapter->sn, [](int count) { return count - 1; })) << chapter->sn;
    EXPECT_TRUE(ConfAllianceFlag::Get(ConfAllianceFlag::EMPTY_BACKGROUND_SN));
    EXPECT_TRUE(ConfAllianceFlag::Get(ConfAllianceFlag::EMPTY_SYMBOL_SN));
    using J = ConfAllianceRank::AllianceJurisdiction;
    for (J permission : {J::Leave, J::AllianceChat, J::Invite, J::Kick, J::Recell, J::AllianceSetting, J::ChangeRank,
                         J::AllianceActive, J::Transfer}) {
        // The leader may do everything but recall the leader, which every other rank may.
        EXPECT_EQ(ConfAllianceRank::HasPermission(1, permission), permission != J::Recell)
            << ConfAllianceRank::JurisdictionName(permission);
        EXPECT_TRUE(ConfAllianceJurisdiction::Get(ConfAllianceRank::JurisdictionName(permission)));
    }
    for (int rank = 2; rank <= 4; ++rank) EXPECT_TRUE(ConfAllianceRank::HasPermission(rank, J::Recell)) << rank;
    EXPECT_FALSE(ConfAllianceRank::HasPermission(4, J::Kick));
    for (int alive = 1; alive <= 5; ++alive) EXPECT_GT(ConfAllianceWarEnergy::ChargeGain(alive), 0) << alive;
    for (int count = 1; count <= 5; ++count) EXPECT_TRUE(ConfInitialBlock::Get(count)) << count;
    for (const auto& level : ConfHuman::array) EXPECT_GT(ConfHuman::ExpGoal(level->sn), 0) << level->sn;
    // A level's bar fills to its own row's amount, as the HUD and the server read it: a level that
    // needs none reads 0/0 and is never left (a new account starts at level 1).
    for (const auto& level : ConfHuman::array) {
        if (!ConfHuman::Get(level->sn + 1)) continue;
        EXPECT_GT(level->exp, 0) << level->sn;
    }
    for (const auto& photo : ConfHeadPhoto::array) {
        if (photo->type != 2) continue;
        EXPECT_TRUE(ConfHero::Get(std::stoi(photo->image.substr(photo->image.rfind('_') + 1)))) << photo->sn;
    }
}

// The guide singles its heroes out by their rows and the talent reset and the points store count
// items by theirs: a constant naming no row leaves its lesson without a target, and a reward step
// naming no hero deals an empty card.
TEST_F(SampleGrowth, TheGuideAndTheConstantsNameRowsThatExist) {
    for (const auto& step : ConfGuideClient::array) {
        if (step->type != static_cast<std::int32_t>(ConfGuideClient::eGuideType::RewardHero)) continue;
        const auto hero = step->RewardHeroId();
        EXPECT_TRUE(hero && ConfHero::Get(*hero)) << step->sn;
    }
    for (const char* name : {"GUIDE_STEP_FIGHT1_HERO_ID", "GUIDE_STEP_HERO_CHANGE_ID", "GUIDE_STEP_HERO_LEVEL_UP_ID",
                             "GUIDE_STEP_HERO_CHANGE2_ID", "GUIDE_STEP_HERO_LEVELUP2_ID"})
        EXPECT_TRUE(ConfHero::Get(ConfConstants::GetIntOr0(name))) << name;
    const auto materials = ConfConstants::GetIntList("GUIDE_STEP_HERO_MATERIAL_ID");
    EXPECT_FALSE(materials.empty());
    for (std::int32_t hero : materials) EXPECT_TRUE(ConfHero::Get(hero)) << hero;
    for (const char* name : {"RESET_TALENT_GRID_ITEM", "RECHARGE_ACTIVITY_POINT_ITEM_ID"})
        EXPECT_TRUE(ConfItem::Get(ConfConstants::GetIntOr0(name))) << name;
}

// A sound whose file the sound generator does not make logs an error each time it should play (a war attack that
// scores did, with every hit).
TEST_F(SampleGrowth, EverySoundTheAudioTableNamesIsAnAssetOfItsKind) {
    const std::filesystem::path assets = std::filesystem::path(std::getenv("GAME_BINARY_DIR")) / "generated/assets/TavoskAssets";
    ASSERT_FALSE(ConfAudio::array.empty());
    for (const auto& row : ConfAudio::array) {
        if (!row->Plays()) continue;
        const std::string folder = std::string_view(row->type) == "music" ? "Music" : "Sound";
        EXPECT_TRUE(std::filesystem::exists(assets / folder / (std::string(row->fileName) + ".ogg"))) << row->sn << " " << row->fileName;
    }
}

}  // namespace
