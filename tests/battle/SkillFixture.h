/*
 * Sets up and takes down the world that skill tests run in: hooks, a headless effect player,
 * config rows and a battle. Rows reach the skill code through the global Conf tables and the
 * battle through the BattleManager singleton, so both have to be removed again after a test. The
 * usual path is to add rows, call Battle, run the skill, then step frames with Settle and read the
 * random log with Draws. ClearBattle separates battles within one test, and TearDown calls it too.
 */
#pragma once
// Skill, impact and bullet rows made in code and registered for one test, a battle model with
// units built on the sample heroes, and the random log's reasons in order.
#include <memory>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleMap.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/ImpactType.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"

// The target choice most skill rows of these tests take.
constexpr int kAll = SkillTargetSelect::SELECT_ENEMY_ALL;

// Tests override these defaults by name with designated initializers, which must follow the order
// of declaration, so moving a field breaks callers that name several.
struct SkillRow {
    std::int32_t sn = 9001;
    std::string name = "skill";
    std::int32_t gatherEffect = 0;
    std::int32_t screenEffect = 0;
    std::int32_t bulletTime = 0;
    std::vector<std::int32_t> targetFriend{}, impactFriend{}, targetEnemy{}, impactEnemy{};
};

struct SkillImpactRow {
    std::int32_t sn = 8001;
    std::int32_t type = ImpactType::HURT;
    std::vector<std::int32_t> bulletID{};
    std::int32_t waveNum = 0;
    std::vector<std::int32_t> waveTime{};
    std::int32_t bulletGap = 0;
    std::vector<std::int32_t> hitEffect{};
    std::int32_t delayEffect = 0, delayEffect2 = 0, delayTime = 0;
    std::int32_t successRate = 100;
    std::int32_t buffGroup = 0;
    std::int32_t data1 = 0, data2 = 0;
    std::int32_t data3 = 0;
    // One zero each, not an empty list, so a row that sets neither still has a first value to
    // read.
    std::vector<std::int32_t> num{0}, rate{0};
};

class SkillTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        usesBattleLogFile = false;
        ImpactType::FillHurtListIfEmpty();
        Install(UnitHooks::CurBattleType, [] { return 1; });
        Install(UnitHooks::Impact44CheckAddPowerBuff, [](BattleHuman&) {});
        Install(UnitHooks::Impact44FullPowerEffect, [](BattleHuman&) {});
        Install(UnitHooks::BoardCellX, [](int column, int) { return static_cast<float>(column); });
        Install(GameButton::SoundManagerPlaySound, [this](int id) { sounds.push_back(id); });
        auto effects = std::make_unique<HeadlessMatchEffectManager>();
        // Taken before the move, which empties effects. From then on the manager owns the player,
        // and this pointer is good until TearDown installs null.
        effectPlayer = effects.get();
        MatchEffectManager::Install(std::move(effects));
    }

    void TearDown() override {
        // The battle goes first, while the effect player and the rows its units may refer to still
        // exist.
        ClearBattle();
        MatchEffectManager::Install(nullptr);
        // A test that adds the same sn several times has it listed as often, so Remove is also
        // called for rows already gone.
        for (int sn : skillSns) ConfSkill::Remove(sn);
        for (int sn : impactSns) ConfImpact::Remove(sn);
        for (int sn : bulletSns) ConfBullet::Remove(sn);
        UnitTest::TearDown();
    }

    // The returned reference is good for as long as the table keeps the row, so it must not be
    // used after TearDown.
    const ConfSkill& AddSkill(const SkillRow& r) {
        auto row = std::make_shared<ConfSkill>(r.sn, "", r.name, "", "", "", 0, r.gatherEffect, 0, 0, r.screenEffect, 0,
                                               0, 0, 0, r.bulletTime, 0, 0, std::vector<std::int32_t>{}, r.targetFriend,
                                               r.impactFriend, r.targetEnemy, r.impactEnemy);
        ConfSkill::Put(row);
        skillSns.push_back(r.sn);
        return *row;
    }

    const ConfImpact& AddImpact(const SkillImpactRow& r) {
        auto row = std::make_shared<ConfImpact>(
            r.sn, "", "", "", r.type, 0, r.bulletID, r.waveNum, r.waveTime, r.bulletGap, r.hitEffect, r.delayEffect,
            r.delayEffect2, 1, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, r.delayTime, r.successRate, "",
            0, 2, 0, r.buffGroup, 0, 0, 0, 0, 0, r.data1, r.data2, r.data3, 0, 0, 0, r.num, r.rate, std::vector<std::int32_t>{});
        ConfImpact::Put(row);
        impactSns.push_back(r.sn);
        return *row;
    }

    void AddBullet(std::int32_t sn, std::int32_t type) {
        ConfBullet::Put(std::make_shared<ConfBullet>(sn, "", type, 0, 10, 0, 0, 0, 0, 0));
        bulletSns.push_back(sn);
    }

    // A battle model in the manager with its grid, heroes of the sample's first hero row in the
    // given slots (colour of that row) and enemies of the given columns in the front row.
    BattleModel& Battle(const std::vector<int>& heroSlots, const std::vector<int>& enemyColumns,
                        std::int64_t enemyHp = 100000) {
        auto model = std::make_unique<BattleModel>();
        // Slots without a hero stay null. The slots asked for must lie below HeroSlots, as the
        // index further down isn't checked.
        model->heros.assign(BattleModel::HeroSlots, nullptr);
        model->enemyMap = std::make_unique<BattleMap>(nullptr, 640.0f, 420.0f, 0.0f, 0.0f);
        model->enemyMap->init();
        const auto& hero = ConfHero::Get(10001);
        for (int slot : heroSlots) {
            auto record = std::make_shared<BattleSHero>();
            record->Dhero = std::make_shared<msg::DBattleHero>();
            record->Dhero->set_rank(1);
            record->Dhero->set_level(1);
            auto h = std::make_shared<BattleHeroData>(record, *hero, slot + 1);
            cards.push_back(std::make_unique<BattleHero>());
            cards.back()->init(slot + 1, h.get());
            model->heros[static_cast<std::size_t>(slot)] = h;
        }
        int position = 1;
        for (int column : enemyColumns) {
            // Narrowed to 32 bits, so enemyHp must not exceed INT32_MAX.
            auto e = std::make_shared<BattleEnemy>("npc", 2, static_cast<std::int32_t>(enemyHp), 80, 40, 1000, -1);
            views.push_back(std::make_unique<EnemyItem>());
            // Enemy and view point at each other with raw pointers; the fixture owns the view, the
            // model shares the enemy.
            e->enemyItem = views.back().get();
            views.back()->enemyData = e.get();
            // positionX follows the column, position the order in the list: for columns {0, 2} the
            // second enemy gets positionX 3, position 2 and confSn 20002.
            e->positionX = {column + 1};
            e->positionY = 3;
            e->position = position++;
            e->confSn = 20000 + e->position;
            model->enemies.push_back(e);
            model->enemyMap->addEnemy(e.get());
        }
        // Replaces any earlier battle, so references from a previous call end here.
        BattleManager::Instance().battleInfo = std::move(model);
        return *BattleManager::Instance().battleInfo;
    }

    // The reasons of the random draws logged since the last call.
    std::vector<int> Draws() {
        std::vector<int> out;
        const auto all = Entries(BattleLogType::Random);
        // With 3 entries already seen and 5 now in the log, this returns the reasons of the last
        // 2.
        for (std::size_t i = drawsSeen; i < all.size(); ++i) out.push_back(all[i][0]);
        drawsSeen = all.size();
        return out;
    }

    // Frames of 100 ms, each with the notification bus's pass.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            // The default 60 frames make 6 seconds. The bus runs after the frame, so what a frame
            // posts needn't wait for the next one.
            Frame(0.1);
            NotificationManager::Instance().Update();
        }
    }

    // Forgets the battle and its log, keeping the log recording for the next one.
    void ClearBattle() {
        BattleManager::Instance().battleInfo.reset();
        BattleServerModel::Instance().ResetRun();
        // Set after ResetRun, so the reset can't leave recording off.
        BattleServerModel::Instance()._isBattleLogPush = true;
        // The log starts over, so an old mark would make Draws skip the first entries of the next
        // battle.
        drawsSeen = 0;
    }

    HeadlessMatchEffectManager* effectPlayer = nullptr;
    std::vector<int> sounds;
    std::vector<int> skillSns, impactSns, bulletSns;
    // Kept past ClearBattle until the fixture ends, as the model doesn't own its cards and views.
    std::vector<std::unique_ptr<BattleHero>> cards;
    std::vector<std::unique_ptr<EnemyItem>> views;
    std::size_t drawsSeen = 0;
};
