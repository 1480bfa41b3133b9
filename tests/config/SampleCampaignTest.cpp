// The bundled sample game must hold together: every id a battle follows from a level, a hero or a
// skill names a row, and every rule that reads a list by index finds the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "SampleGame.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/rules/ImpactType.h"
#include "config/tables/AllConfTables.h"

namespace {

class SampleCampaign : public ::testing::Test {
protected:
    // Checked in every test so a load failure fails, not skips.
    void SetUp() override { ASSERT_TRUE(sample_game::Loaded()); }

    static bool HasSkill(int id) { return ConfSkill::Find(id) != nullptr; }
};

// The war's rule skill is what the defending side casts in a war battle: a sn without its skill
// row would cast nothing.
TEST_F(SampleCampaign, EveryWarRuleSkillIsASkillTheBattleCasts) {
    ASSERT_FALSE(ConfAllianceWarSkill::array.empty());
    for (const auto& rule : ConfAllianceWarSkill::array) {
        ASSERT_TRUE(HasSkill(rule->sn)) << "war skill " << rule->sn;
        const auto& skill = ConfSkill::Find(rule->sn);
        EXPECT_FALSE(skill->targetEnemy.empty() && skill->targetFriend.empty()) << "war skill " << rule->sn << " reaches nobody";
    }
}

TEST_F(SampleCampaign, HasTheGameTheBattleNeeds) {
    std::map<int, int> heroesByColour;
    for (const auto& hero : ConfHero::array) {
        ++heroesByColour[hero->relation];
    }
    // two of each colour, the guide's gold reward hero, and the blue and green figures of the chat
    // rules and the invitation windows
    EXPECT_EQ(heroesByColour, (std::map<int, int>{{1, 2}, {2, 3}, {3, 3}, {4, 2}, {5, 3}}));
    EXPECT_GE(ConfMonster::array.size(), 15u);
    std::map<int, int> levelsByChapter, outpostsByChapter;
    for (const auto& level : ConfLevelInfo::array) {
        ++levelsByChapter[level->chapter];
        if (level->type == ConfOutpostsAdd::OUTPOST_LEVEL_TYPE) ++outpostsByChapter[level->chapter];
    }
    EXPECT_EQ(levelsByChapter[1], 5);
    EXPECT_EQ(levelsByChapter[2], 6);
    for (int chapter = 4; chapter <= 7; ++chapter) EXPECT_EQ(levelsByChapter[chapter], 6) << chapter;
    // The stage PvP window opens on an outpost of the map; each chapter after the first has one.
    EXPECT_EQ(outpostsByChapter, (std::map<int, int>{{2, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    for (int colour = 1; colour <= 5; ++colour) {
        EXPECT_TRUE(ConfRelation::Get(colour)) << colour;
        EXPECT_FALSE(ConfTiTanBgEffect::EffectFor(colour).empty()) << colour;
    }
    EXPECT_GT(ConfSpecialBlock::ReadMatchWeights().TotalMatchControl, 0);
    const auto& warMap = ConfConstants::Get("ALLIANCE_WAR_BATTLE_MAP");
    ASSERT_TRUE(warMap);
    EXPECT_TRUE(ConfBattleMap::Get(std::stoi(warMap->value)));
    ImpactType::IMPACT_HURT_LIST.clear();
    ImpactType::FillHurtListIfEmpty();
    EXPECT_FALSE(ImpactType::IMPACT_HURT_LIST.empty());
}

TEST_F(SampleCampaign, EverySkillNamesItsImpactsPairwise) {
    for (const auto& skill : ConfSkill::array) {
        ASSERT_EQ(skill->targetEnemy.size(), skill->impactEnemy.size()) << skill->sn;
        ASSERT_EQ(skill->targetFriend.size(), skill->impactFriend.size()) << skill->sn;
        for (int id : skill->impactEnemy) EXPECT_TRUE(ConfImpact::Get(id)) << skill->sn << " -> " << id;
        for (int id : skill->impactFriend) EXPECT_TRUE(ConfImpact::Get(id)) << skill->sn << " -> " << id;
        if (const ConfImpact* bullets = skill->BulletImpact()) {
            for (int id : bullets->bulletID) {
                const auto& bullet = ConfBullet::Get(id);
                ASSERT_TRUE(bullet) << id;
                EXPECT_TRUE(ConfEffect::Get(bullet->effect)) << id;
            }
        }
    }
    for (const auto& impact : ConfImpact::array) {
        for (int id : impact->hitEffect) EXPECT_TRUE(ConfEffect::Get(id)) << impact->sn;
        // every skill level of a hero finds its values
        EXPECT_TRUE(impact->num.size() >= 5 || impact->sn >= 52000) << impact->sn;
    }
}

TEST_F(SampleCampaign, HeroesGrowThroughEveryRankAndLevel) {
    for (const auto& hero : ConfHero::array) {
        EXPECT_TRUE(HasSkill(hero->atkSkill)) << hero->sn;
        EXPECT_TRUE(HasSkill(hero->specialSkill)) << hero->sn;
        EXPECT_TRUE(ConfClass::Get(hero->heroClass)) << hero->sn;
        ASSERT_EQ(static_cast<int>(hero->titleLv.size()), hero->maxTitle) << hero->sn;
        if (hero->family > 0) {
            const auto& family = ConfFamily::Get(hero->family);
            ASSERT_TRUE(family) << hero->sn;
            EXPECT_TRUE(HasSkill(family->passiveSkillId1)) << hero->sn;
        }
        for (int rank = 1; rank <= hero->maxTitle; ++rank) {
            const int cap = *hero->RankCap(rank);
            for (int level = 1; level <= cap; ++level) {
                const ConfHeroUpLevel* row = ConfHeroUpLevel::Find(hero->star, rank, level);
                ASSERT_TRUE(row) << hero->sn << " rank " << rank << " level " << level;
                EXPECT_EQ(row->upgradeExp == 0, level == cap) << hero->sn << " rank " << rank << " level " << level;
            }
            if (rank < hero->maxTitle) {
                EXPECT_TRUE(hero->UpgradeRow(rank)) << hero->sn << " rank " << rank;
            }
        }
        // stats only grow with level and rank
        EXPECT_LT(hero->getBaseAtk(1, 1), hero->getBaseAtk(1, 10));
        EXPECT_LT(hero->getBaseAtk(1, 10), hero->getBaseAtk(2, 1));
    }
    // a rank-1 hero levelled from 1 with plenty of experience stops at the cap of rank 1
    const auto& hero = ConfHero::array.front();
    EXPECT_EQ(ConfHeroUpLevel::PreviewLevelUp(hero->star, 1, 1, 1000000).level, *hero->RankCap(1));
}

TEST_F(SampleCampaign, EveryLevelPlaysItsWavesFromRows) {
    for (const auto& level : ConfLevelInfo::array) {
        SCOPED_TRACE(level->sn);
        // An outpost is fought as a raid on its holder's team: it has no waves of its own.
        if (level->type == ConfOutpostsAdd::OUTPOST_LEVEL_TYPE) continue;
        EXPECT_TRUE(ConfBattleMap::Get(level->battlefield));
        for (int id : level->enemyList) EXPECT_TRUE(ConfMonster::Get(id)) << id;
        for (int id : level->bossList) EXPECT_TRUE(ConfMonster::Get(id)) << id;
        for (int id : {level->battleSkill, level->battleSkill2}) {
            if (id > 0) {
                EXPECT_TRUE(HasSkill(id)) << id;
            }
        }
        const auto& data = ConfLevelData::Get(level->battleData);
        ASSERT_TRUE(data);
        ASSERT_GE(data->battleNum, 1);
        ASSERT_LE(data->battleNum, 5);
        for (int wave = 1; wave <= data->battleNum; ++wave) {
            const std::vector<int> monsters = data->WaveMonsters(wave);
            ASSERT_FALSE(monsters.empty()) << "wave " << wave;
            ASSERT_LE(monsters.size(), 5u);
            const auto& formation = ConfArray::Get(data->WaveFormation(wave));
            ASSERT_TRUE(formation) << "wave " << wave;
            const int count = static_cast<int>(monsters.size());
            ASSERT_GE(static_cast<int>(formation->ringSize.size()), count);
            ASSERT_GE(static_cast<int>(formation->posRow.size()), count);
            ASSERT_GE(static_cast<int>(formation->atkFrist.size()), count);
            for (int position = 1; position <= count; ++position) {
                const auto* columns = formation->PosList(position);
                EXPECT_TRUE(columns && !columns->empty()) << "wave " << wave << " position " << position;
            }
            for (int id : monsters) {
                const auto& monster = ConfMonster::Get(id);
                ASSERT_TRUE(monster) << id;
                EXPECT_TRUE(HasSkill(monster->atkSkill)) << id;
                if (monster->specialSkill > 0) {
                    EXPECT_TRUE(HasSkill(monster->specialSkill)) << id;
                }
            }
        }
        // the chain of unlocks reaches every level from the open ones
        for (int id : level->unlock) EXPECT_TRUE(ConfLevelInfo::Get(id)) << id;
    }
    // passing the levels in file order opens each one in turn
    std::vector<int> passedList;
    for (const auto& level : ConfLevelInfo::array) {
        EXPECT_NE(level->State(passedList), ConfLevelInfo::LevelState::Lock) << level->sn;
        passedList.push_back(level->sn);
    }
}

TEST_F(SampleCampaign, TheTutorialBattleIsFullyScripted) {
    const auto& tutorial = ConfLevelInfo::Get(ConfLevelInfo::TUTORIAL_LEVEL);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->elementBoard.size(), 7u);
    for (int id : tutorial->elementBoard) EXPECT_TRUE(ConfElement::Get(id)) << id;
    for (int id : tutorial->heroTeam) EXPECT_TRUE(ConfHero::Get(id)) << id;
    EXPECT_EQ(ConfLevelInfo::ColourWeights(tutorial.get(), true), (std::vector<int>{20, 10, 20, 10, 20}));

    // The opening board is set cell by cell, and the guide's swipe on it lines up three: a random
    // cell could leave the only jewels the guide lets move without a match.
    std::vector<std::vector<int>> board;  // [x][y]
    for (int id : tutorial->elementBoard) {
        const auto& c = ConfElement::Get(id);
        ASSERT_TRUE(c);
        board.push_back({c->line1, c->line2, c->line3, c->line4, c->line5});
        for (int colour : board.back()) EXPECT_GT(colour, 0) << "column " << id;
    }
    const auto& swipe = ConfGuideClient::Get(20002);
    ASSERT_TRUE(swipe && swipe->startPos.size() == 2 && swipe->operateType == 1);
    const int x = swipe->startPos[0], y = swipe->startPos[1];
    std::swap(board[x][y], board[x + 1][y]);
    const auto run = [&](int cx, int cy, int dx, int dy) {
        int n = 1;
        for (int k = 1; cx + dx * k >= 0 && cx + dx * k < 7 && cy + dy * k >= 0 && cy + dy * k < 5 &&
                        board[cx + dx * k][cy + dy * k] == board[cx][cy];
             ++k)
            ++n;
        for (int k = 1; cx - dx * k >= 0 && cx - dx * k < 7 && cy - dy * k >= 0 && cy - dy * k < 5 &&
                        board[cx - dx * k][cy - dy * k] == board[cx][cy];
             ++k)
            ++n;
        return n;
    };
    EXPECT_GE(std::max({run(x, y, 1, 0), run(x, y, 0, 1), run(x + 1, y, 1, 0), run(x + 1, y, 0, 1)}), 3);

    // Its enemies' bars read against hit points of their own.
    const auto& waves = ConfLevelData::Get(tutorial->battleData);
    ASSERT_TRUE(waves);
    for (int sn : waves->enemyList1) {
        const auto& monster = ConfMonster::Get(sn);
        ASSERT_TRUE(monster) << sn;
        EXPECT_GT(monster->hp, 0) << sn;
    }
}

}  // namespace
