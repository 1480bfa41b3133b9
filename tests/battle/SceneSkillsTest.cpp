// Minions, families, the alliance skill's power, the season round skill and the casts that no unit
// makes.
#include <filesystem>

#include "SkillFixture.h"
#include "battle/PackagedView.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/MinionObj.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/skills/AllianceBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "battle/units/BattleMinionData.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfAllianceWarEnergy.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfMinion.h"
#include "config/tables/ConfMonster.h"
#include "foundation/GameUtility.h"
#include "state/ApplicationModel.h"

namespace {

// Adds temporary minion, family and monster rows to the global config tables and notes their
// numbers, so that TearDown can take them out again. Rows put straight into a table, without these
// helpers, must be restored by the test that does it.
class SceneSkills : public SkillTest {
protected:
    // The minion log is the program's: another suite's minions, made earlier in a shuffled run, are
    // not this suite's records.
    void SetUp() override {
        SkillTest::SetUp();
        GameUtility::ResetRun();
        std::filesystem::remove(folder / "BattleMinionLog");
    }
    // The battle is cleared before the rows are removed, because units keep plain pointers and
    // references to them. The base fixture is taken down last, as `folder` and the battle helpers
    // belong to it.
    void TearDown() override {
        ClearBattle();
        for (int sn : minionSns) ConfMinion::Remove(sn);
        for (int sn : familySns) ConfFamily::Remove(sn);
        for (int sn : monsterSns) ConfMonster::Remove(sn);
        GameUtility::ResetRun();
        std::filesystem::remove(folder / "BattleMinionLog");
        SkillTest::TearDown();
    }

    // The returned reference points into the table's row and holds as long as that row stays
    // there, here until TearDown. Skill 0 gives a minion with nothing to cast.
    const ConfMinion& AddMinion(int sn, int inherit, int atk, int hp, int skill = 0) {
        ConfMinion::Put(std::make_shared<ConfMinion>(sn, "minion_icon", inherit, atk, hp, skill, 0, 0, 0));
        minionSns.push_back(sn);
        return *ConfMinion::Get(sn);
    }

    // Apart from `sn` and the closing `family`, the values are fixed filler for the long
    // positional constructor; the tests here use the row for its family.
    const ConfMonster& AddMonster(int sn, int family) {
        ConfMonster::Put(std::make_shared<ConfMonster>(sn, 1, 1, 1, sn, "", "", "", "", 0, 0, 0, 90, 80, "", 1, 1, 1, 0,
                                                       0, 60, 15, 700, 0, 0, 0, 1, 0, 0, family));
        monsterSns.push_back(sn);
        return *ConfMonster::Get(sn);
    }

    void AddFamily(int sn, int skill) {
        ConfFamily::Put(std::make_shared<ConfFamily>(sn, "", "", "", 1, "", "", skill));
        familySns.push_back(sn);
    }

    void PutImpact(const ImpactRow& r) {
        ConfImpact::Put(MakeImpact(r));
        impactSns.push_back(r.sn);
    }

    // Runs 50 ms frames until `done`; the milliseconds that took, -1 after 5 s.
    int MsUntil(const bool& done) {
        // The flag is checked before each frame, so 0 means it was already set without any frame,
        // and 1000 means twenty frames. `done` is a reference because a callback changes it while
        // the loop runs.
        for (int ms = 0; ms <= 5000; ms += 50) {
            if (done) return ms;
            Frame(0.05);
        }
        return -1;
    }

    // Returns 0 when the unit does not carry the buff, which is also the expected level for a lone
    // family member.
    static int FamilyBuffLevel(const BattleHuman& unit, int impactSn) {
        for (const auto& b : unit.getBuffs())
            if (b->getConf().sn == impactSn) return b->getLevel();
        return 0;
    }

    std::vector<int> minionSns, familySns, monsterSns;
};

// ---------------------------------------------------------------- minions

TEST_F(SceneSkills, MinionStatsFollowTheirInheritRule) {
    // These numbers make the truncation visible: half of 1001 is 500.5 and becomes 500, and 30
    // percent of 333 is 99.9 and becomes 99. From the godfather the same percentages give 2500 and
    // 60.
    TestUnit father(1001, 333), godfather(5000, 200);
    // The side is set on the father, the critical bonus and the relation on the godfather. The
    // checks below read all three back from the minion, whichever inherit rule its row has.
    father.IsEnemy = true;
    godfather.CritAdd = 7;
    godfather.relation = 3;
    struct Case {
        int inherit;
        std::int64_t hp;
        int atk;
    };
    // Percent 50 of the hit points and 30 of the attack, truncated; 3 takes the row's numbers, and
    // an unknown rule reads as the father's.
    for (const Case& c : {Case{1, 500, 99}, Case{2, 2500, 60}, Case{3, 50, 30}, Case{7, 500, 99}}) {
        SCOPED_TRACE(c.inherit);
        const ConfMinion& row = AddMinion(700 + c.inherit, c.inherit, 30, 50, 6001);
        BattleMinionData& m = BattleMinionData::Create(row, father, godfather);
        EXPECT_EQ(m.getHp(), c.hp);
        EXPECT_EQ(m.getMaxHp(), c.hp);
        EXPECT_EQ(m.getAtk(), c.atk);
        EXPECT_EQ(m.getDef(), 0);
        EXPECT_EQ(m.GetCritAdd(), 7);
        EXPECT_EQ(m.getRelation(), 3);
        EXPECT_TRUE(m.IsEnemy);
        EXPECT_TRUE(m.IsMinion);
        EXPECT_EQ(m.getMaxPower(), 0);
        EXPECT_EQ(m.getSkillLevel(), 1);
        EXPECT_EQ(m.commonSkillId, 6001);
        EXPECT_TRUE(m.getNearTarget(false).empty());
        EXPECT_EQ(m.GetGodFather(), &godfather);
    }
}

TEST_F(SceneSkills, AFourthSummonPushesOutTheOldestAndDamageHitsTheOldestFirst) {
    TestUnit father, godfather(1000);
    const ConfMinion& row = AddMinion(711, 3, 10, 100);
    // One summon as a fixed sequence: the minion must be in its godfather's list before the
    // pushed-out one can be shown leaving and the newcomer shown arriving.
    auto summon = [&] {
        BattleMinionData& m = BattleMinionData::Create(row, father, godfather);
        godfather.AddMinion(&m);
        m.PlayLastMinionRemove();
        m.AddMinionMovie();
        return &m;
    };
    BattleMinionData* a = summon();
    BattleMinionData* b = summon();
    BattleMinionData* c = summon();
    EXPECT_EQ(c->RemovedLastMinion, nullptr);
    BattleMinionData* d = summon();
    EXPECT_EQ(d->RemovedLastMinion, a);
    // The list runs from newest to oldest and holds three, so d goes in at the front and a drops
    // off the back.
    EXPECT_EQ(godfather.MinionList, (std::vector<BattleHuman*>{d, c, b}));
    // The pushed-out minion is not killed, only shown dying when the newcomer appears.
    EXPECT_FALSE(a->isDead());
    EXPECT_EQ(a->UI->lastAnim, "minionDeadAnim");
    EXPECT_EQ(a->UI->hpBarSize.x, 0.0f);

    // 150 on [d, c, b]: b (oldest) takes 100 and dies, c takes 50; the godfather keeps its hp.
    std::int32_t taken = -1;
    d->hurt(150, taken);  // a hit on a minion goes to its godfather's line
    // `taken` starts at -1, so 0 shows that hurt() wrote it. The minions absorbed 100 + 50, the
    // whole 150, and nothing was left for the godfather.
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(godfather.getHp(), 1000);
    EXPECT_TRUE(b->isDead());
    EXPECT_EQ(c->getHp(), 50);
    EXPECT_EQ(godfather.MinionList, (std::vector<BattleHuman*>{d, c}));
}

TEST_F(SceneSkills, AMinionsViewWaitsHiddenFirstInItsGodfathersRowUntilShown) {
    engine::SceneObject* stage = engine::SceneObject::Create("EnemyStage");
    BattleHero card;
    card.Build(stage, PackagedBattleView("BattleHero"));
    EnemyItem item;
    item.Build(stage, PackagedBattleView("EnemyItem"));
    // Both packaged layouts, hero card and enemy item, must contain the row node, since a minion's
    // view is attached under it.
    for (UnitViewBase* view : std::vector<UnitViewBase*>{&card, &item}) {
        ASSERT_NE(view->GetMinionGroup(), nullptr);
        EXPECT_EQ(view->GetMinionGroup()->gameObject().name(), "MinionGroup");
    }
    EXPECT_EQ(EnemyItem().GetMinionGroup(), nullptr) << "a view never built has no row";

    // Unit and view are linked in both directions before any minion is created, because creation
    // looks up the row through the godfather's view.
    BattleEnemy godfather("npc", 3, 1000, 1, 1, 10, -1);
    godfather.enemyItem = &item;
    item.enemyData = &godfather;
    engine::Transform* row = item.GetMinionGroup();
    // A position away from the origin lets the anchor checks below tell the row's place from a
    // default of zero.
    row->SetPosition({3.0f, 4.0f, 5.0f});
    TestUnit father;
    const ConfMinion& conf = AddMinion(715, 3, 10, 100);
    BattleMinionData& first = BattleMinionData::Create(conf, father, godfather);
    BattleMinionData& second = BattleMinionData::Create(conf, father, godfather);
    engine::SceneObject* node = second.UI->node();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(second.UI->GetMinionGroup(), nullptr) << "a minion has no row of its own";
    EXPECT_EQ(node->parent(), &row->gameObject());
    // Child 0 is the newest minion, so a later summon shifts the earlier views back by one.
    EXPECT_EQ(row->GetChild(0), &node->transform()) << "the newest stands first";
    EXPECT_EQ(row->GetChild(1), &first.UI->node()->transform());
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(node->transform().localScale().x, 1.0f);
    EXPECT_EQ(node->transform().localPosition().x, 0.0f);
    second.AddMinionMovie();
    EXPECT_TRUE(node->activeSelf());
    // Its anchors are where it stands in the row, the start and end raised to z 10.
    const Point3 start = second.getSkillStartPoint(), bottom = second.getSkillBottomPoint();
    EXPECT_EQ(std::vector<float>({start.x, start.y, start.z}), std::vector<float>({3.0f, 4.0f, 10.0f}));
    EXPECT_EQ(std::vector<float>({bottom.x, bottom.y, bottom.z}), std::vector<float>({3.0f, 4.0f, 5.0f}));

    // A view its death gave back serves the next minion; the dead one's end leaves it to that one.
    first.UI->DeadAnimEnd();
    BattleMinionData& third = BattleMinionData::Create(conf, father, godfather);
    ASSERT_EQ(third.UI, first.UI);
    third.AddMinionMovie();
    // Destroys the first minion, so `first` must not be used after this line. Its cleanup must see
    // that the view now serves the third minion and leave it shown.
    godfather.ownedMinions.erase(godfather.ownedMinions.begin());  // the first minion goes
    EXPECT_TRUE(third.UI->node()->activeSelf());
    MinionObj* next = BattlePreLoadRes::Instance().getFreeMinionItem();
    EXPECT_NE(next, third.UI) << "a view in use is never handed out again";
    // Hands the extra view back, as no minion owns it and nothing else would return it.
    BattlePreLoadRes::Instance().unSpawnMinionItem(next);
}

TEST_F(SceneSkills, TheMinionLogIsWrittenOnTheBattleWorker) {
    TestUnit father(1001, 333), godfather;
    father.IsEnemy = true;
    const ConfMinion& row = AddMinion(712, 1, 30, 50);
    BattleManager::Instance().StartBackgroundTask();
    BattleMinionData::Create(row, father, godfather);
    // The file must not be read before this call: the line is written by the worker, and stopping
    // drains the queue. SetUp removed any older log, so the file holds this one entry, with 500
    // and 99 being the truncated shares of 1001 and 333.
    BattleManager::Instance().StopBackgroundTask();  // runs what was queued
    EXPECT_EQ(GameUtility::LoadTxtByIO((folder / "BattleMinionLog").string()),
              "{\"battles\":[{\"str\":\"增加傀儡; monser:True, hp:500, pos:2, confId:7, atk:99\"}]}");
}

TEST_F(SceneSkills, MinionsAttackInTurnAndOneWithoutATargetIsSkipped) {
    AddImpact({.sn = 8601, .type = ImpactType::HURT, .num = {40}, .rate = {100}});
    AddSkill({.sn = 9601, .targetEnemy = {kAll}, .impactEnemy = {8601}});
    BattleModel& model = Battle({0}, {0});
    BattleHeroData& hero = *model.heros[0];
    const ConfMinion& striker = AddMinion(713, 3, 10, 100, 9601);
    const ConfMinion& idle = AddMinion(714, 3, 10, 100, 0);  // no skill row: nothing to cast
    BattleMinionData& first = BattleMinionData::Create(idle, hero, hero);
    BattleMinionData& second = BattleMinionData::Create(striker, hero, hero);
    int ends = 0;
    // `first` stands before `second`, so a chain that stopped at a minion with no skill would
    // never reach the striker's attack. The completion must run once for the whole list, not once
    // per minion.
    model.MinionsAttack(std::make_shared<std::vector<BattleHuman*>>(std::vector<BattleHuman*>{&first, &second}),
                        [&ends] { ++ends; });
    Settle();
    EXPECT_EQ(ends, 1);
    // The idle minion still shows its start animation, which proves that it was passed over
    // without an attack movement.
    EXPECT_EQ(first.UI->lastAnim, "minionStart");
    EXPECT_EQ(second.UI->lastAnim, "minionAtkAnim");

    // With every enemy dead the chain ends at once, casting nothing.
    model.enemies[0]->hp = 0;
    model.MinionsAttack(std::make_shared<std::vector<BattleHuman*>>(std::vector<BattleHuman*>{&second}),
                        [&ends] { ++ends; });
    // No frame runs between the call and this check, so with no enemy alive the completion is
    // called directly.
    EXPECT_EQ(ends, 2);
}

// ---------------------------------------------------------------- families

TEST_F(SceneSkills, EachFamilyMemberCastsThePassiveAtMembersLessOne) {
    // The sample family 1's passive (7001) buffs its caster with impact 52001.
    constexpr int kBuff = 52001;
    // Both families share one passive, and so one buff. The levels below therefore prove that
    // members are counted by family and not by skill.
    AddFamily(77, 7001);
    AddFamily(79, 7001);
    const ConfMonster& of77 = AddMonster(29077, 77);
    const ConfMonster& of79 = AddMonster(29079, 79);
    struct Case {
        std::vector<const ConfMonster*> families;
        std::vector<int> levels;
        int count77, count79;
    };
    // Two members of 77 get level 2 - 1 = 1, and the single member of 79 gets 1 - 1 = 0, which
    // means no buff. With three of 77 the level is 2 for each of them.
    for (const Case& c : {Case{{&of77, &of77, &of79}, {1, 1, 0}, 2, 1}, Case{{&of77, &of77, &of77}, {2, 2, 2}, 3, 0}}) {
        SCOPED_TRACE(c.count77);
        BattleModel& model = Battle({0}, {0, 1, 2});
        // The units were built from sample rows, so their monster rows are swapped here and the
        // families counted afterwards. Counting first would use the old families.
        for (std::size_t i = 0; i < c.families.size(); ++i) model.enemies[i]->confMonster = c.families[i];
        model.UpdateEnemyFamily();
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(FamilyBuffLevel(*model.enemies[i], kBuff), c.levels[i]) << i;
        EXPECT_EQ(model.CheckEnemyFamilyNum(77), c.count77);
        EXPECT_EQ(model.CheckEnemyFamilyNum(79), c.count79);
        ClearBattle();
    }

    // Three sample heroes of family 1, when the start reply allows families.
    BattleServerModel::Instance().SetHasFamily(true);
    BattleModel& heroes = Battle({0, 1, 2}, {0});
    heroes.UpdateHeroFamily();
    EXPECT_EQ(heroes.CheckHeroFamilyNum(1), 3);
    for (int slot : {0, 1, 2}) EXPECT_EQ(FamilyBuffLevel(*heroes.heros[static_cast<std::size_t>(slot)], kBuff), 2);
}

TEST_F(SceneSkills, EnemyFamiliesFollowTheServerSwitchAndHeroFamiliesTheStartReply) {
    AddFamily(77, 7001);
    const ConfMonster& of77 = AddMonster(29077, 77);
    msg::DGameSwitch closed;
    closed.set_switchkey("family_system_close");
    closed.set_switchvalue("1");
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> list;
    *list.Add() = closed;
    ApplicationModel::Instance().SetSwitch(list);
    BattleModel& model = Battle({0, 1}, {0, 1});
    // Both enemies share the family, which would count as two and give level 1 if the switch were
    // not closed.
    for (const auto& e : model.enemies) e->confMonster = &of77;
    model.UpdateEnemyFamily();
    EXPECT_EQ(model.CheckEnemyFamilyNum(77), 0);
    EXPECT_TRUE(model.enemies[0]->getBuffs().empty());
    closed.set_switchvalue("0");
    *list.Mutable(0) = closed;
    // The switches live in a singleton, so they are opened again here. It also means the hero
    // check below fails to count because of the start reply and not because of this switch.
    ApplicationModel::Instance().SetSwitch(list);

    BattleServerModel::Instance().SetHasFamily(false);
    model.UpdateHeroFamily();
    EXPECT_EQ(model.CheckHeroFamilyNum(1), 0);
    EXPECT_TRUE(model.heros[0]->getBuffs().empty());
}

// ---------------------------------------------------------------- the alliance skill

TEST_F(SceneSkills, AlliancePowerFillsByTheRecoveryOfTheEnemiesAlive) {
    // The test overwrites and removes the sample row for three enemies alive, so it keeps the row
    // here and puts it back at the end.
    const auto sample = ConfAllianceWarEnergy::Get(3);
    struct Case {
        std::optional<int> recovery;  // none: no row for three enemies alive
        std::vector<int> powers;
    };
    // The row's number is how many turn ends fill the bar: 3 adds 100 / 3 = 33 each time, giving
    // 33, 66, 99, and then 132 is capped at 100. A recovery of 0 or a missing row adds nothing.
    for (const Case& c : {Case{3, {33, 66, 99, 100, 100}}, Case{1, {100, 100}}, Case{0, {0, 0}}, Case{{}, {0}}}) {
        SCOPED_TRACE(c.recovery.value_or(-1));
        if (c.recovery) {
            ConfAllianceWarEnergy::Put(std::make_shared<ConfAllianceWarEnergy>(3, *c.recovery));
        } else {
            ConfAllianceWarEnergy::Remove(3);
        }
        BattleModel& model = Battle({0}, {0, 1, 2});
        ScreenBattle screen(1, 10101);
        model.battleScene = &screen;
        model.AllianceSkillId = 9501;
        // Drops messages from building the battle, so that the check for a logged message below
        // counts what the filling itself wrote.
        log.Clear();
        std::vector<int> powers;
        // For recovery 3 the bar is full at the fourth call and ready turns true at the fifth; for
        // recovery 1 it is full at the first and ready at the second.
        std::vector<bool> ready;
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            model.AddAllianceSkillPower();
            powers.push_back(model.curAllianceSkillPower);
            ready.push_back(model.IsCanAllianceSkill);
        }
        EXPECT_EQ(powers, c.powers);
        // Ready only at the turn end after the one that filled it.
        for (std::size_t i = 0; i < ready.size(); ++i)
            EXPECT_EQ(ready[i], i > 0 && c.powers[i - 1] == 100) << i;
        EXPECT_EQ(screen.allianceSlider.value, c.powers.back() > 0 ? c.powers.back() : 0);
        if (c.powers.back() == 0) {
            EXPECT_FALSE(log.Messages().empty());
        }
        // The screen is a local of this loop pass, so the model must let go of it before it is
        // destroyed.
        model.battleScene = nullptr;
        ClearBattle();
    }
    ConfAllianceWarEnergy::Put(std::const_pointer_cast<ConfAllianceWarEnergy>(sample));
}

TEST_F(SceneSkills, TheAllianceCastClearsThePowerAndRunsItsCompletion) {
    AddImpact({.sn = 8602, .type = ImpactType::HURT, .num = {70}});
    AddSkill({.sn = 9602, .targetEnemy = {kAll}, .impactEnemy = {8602}});
    BattleModel& model = Battle({0, 1}, {0});
    model.curAllianceSkillPower = 100;
    const std::int64_t before = model.heros[1]->getHp();
    bool done = false;
    model.AllinceSkillAttack(9602, [&done] { done = true; });
    // The power is spent as soon as the cast begins, before any frame has run and before the
    // completion is called.
    EXPECT_EQ(model.curAllianceSkillPower, 0);
    // The enemy side casts it: the heroes are its targets.
    EXPECT_EQ(before - model.heros[1]->getHp(), 70);
    EXPECT_GE(MsUntil(done), 0);

    bool none = false;
    model.curAllianceSkillPower = 50;
    // Skill 0 means there is nothing to cast: the completion still runs, at once, so the turn can
    // go on, and the power of 50 is kept.
    model.AllinceSkillAttack(0, [&none] { none = true; });
    EXPECT_TRUE(none);
    EXPECT_EQ(model.curAllianceSkillPower, 50);

    // A finish that comes due after the battle was closed touches none of its units.
    bool late = false;
    model.AllinceSkillAttack(9602, [&late] { late = true; });
    ClearBattle();
    Settle();
    EXPECT_FALSE(late);
}

// ---------------------------------------------------------------- the season skills

TEST_F(SceneSkills, TheSeasonRoundSkillCountsDownAndCastsAtOne) {
    AddImpact({.sn = 8603, .type = ImpactType::HURT, .num = {10}});
    AddSkill({.sn = 9603, .targetEnemy = {kAll}, .impactEnemy = {8603}});
    struct Case {
        int maximum;
        std::vector<int> shown;  // the slider after each turn start
        int castAt;              // -1: never
    };
    // Starting at 4, the turns show 3, 2, 1, 0, 0 and the cast comes on the third, index 2, when
    // the count reaches 1. Starting at 1, the first turn goes straight to 0, so the cast is
    // skipped altogether.
    for (const Case& c : {Case{4, {3, 2, 1, 0, 0}, 2}, Case{1, {0, 0}, -1}}) {
        SCOPED_TRACE(c.maximum);
        BattleModel& model = Battle({0}, {0});
        ScreenBattle screen(1, 10101);
        model.battleScene = &screen;
        model.InitS2Skill(0, 9603, c.maximum, 0);
        const std::int64_t full = model.heros[0]->getHp();
        std::vector<int> shown;
        int castAt = -1;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const std::int64_t before = model.heros[0]->getHp();
            model.UseS2RoundSkill();
            shown.push_back(screen.s2Slider.value);
            if (model.heros[0]->getHp() < before) castAt = static_cast<int>(i);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(castAt, c.castAt);
        // One cast costs 10. A second cast on a later turn would show here as 20, for instance if
        // the count resting at 0 were taken as due.
        EXPECT_EQ(full - model.heros[0]->getHp(), c.castAt >= 0 ? 10 : 0);

        // The first wave keeps the count; a later one refills it.
        model.waveAmount = 1;
        // On wave 1 the count stays where the turns left it, 0 in both cases. From wave 2 on it
        // goes back to the maximum.
        model.ResetS2RoundSkill();
        EXPECT_EQ(model._s2CurPower, c.shown.back());
        model.waveAmount = 2;
        model.ResetS2RoundSkill();
        EXPECT_EQ(model._s2CurPower, c.maximum);
        Settle();
        model.battleScene = nullptr;
        ClearBattle();
    }
}

TEST_F(SceneSkills, AMazeSkillForBothSidesIsCastForTheHeroesAtTheStartAndAgainAtEveryWave) {
    // The two numbers are the damage by skill level. The skills below are given level 2, so a hit
    // takes 60 and not 30.
    AddImpact({.sn = 8608, .type = ImpactType::HURT, .num = {30, 60}});
    AddSkill({.sn = 9608, .targetEnemy = {kAll}, .impactEnemy = {8608}});
    AddSkill({.sn = 9609, .targetFriend = {SkillTargetSelect::SELECT_MINE_ALL}, .impactFriend = {8608},
              .targetEnemy = {kAll}, .impactEnemy = {8608}});
    BattleModel& model = Battle({0}, {0});
    std::vector<msg::DMazeSkill> skills(3);
    // The first skill targets enemies alone, the second both sides, and the third number has no
    // row. The second is therefore in both lists, which gives the sizes 1 and 2.
    for (auto& [sn, k] : {std::pair{9608, 0}, std::pair{9609, 1}, std::pair{424242, 2}}) {
        skills[static_cast<std::size_t>(k)].set_skillid(sn);
        skills[static_cast<std::size_t>(k)].set_skilllv(2);
    }
    model.InitMazeSkill(skills);
    ASSERT_EQ(model.mazeFSkillIds.size(), 1u);
    ASSERT_EQ(model.mazeESkillIds.size(), 2u);  // a skill without its row is left out
    const std::int64_t enemyHp = model.enemies[0]->getHp();
    Settle(4);
    EXPECT_EQ(model.enemies[0]->getHp(), enemyHp);  // the friend list waits half a second
    Settle(2);
    EXPECT_EQ(enemyHp - model.enemies[0]->getHp(), 60);
    model.UseMazeEStartSkill();
    // The first 60 came from the friend list at the start. The enemy list then casts both of its
    // skills, 60 each, for 180 in all, and it does so without waiting for a frame.
    EXPECT_EQ(enemyHp - model.enemies[0]->getHp(), 60 + 60 + 60);
    Settle();
}

// ---------------------------------------------------------------- the cast itself

TEST_F(SceneSkills, FlatDamageOfASceneCast) {
    constexpr int kNearHalf = SkillTargetSelect::SELECT_ENEMY_NEAR_HALF;
    PutImpact({.sn = 8604, .type = ImpactType::HURT, .num = {400}});
    // Ten percent of 2000 is 200, which is raised to the least value of 300. Ten percent of 5000
    // is 500 and stays as it is.
    PutImpact({.sn = 8605, .type = ImpactType::DAMAGE_PERCENT, .data1 = 300, .rate = {10}});
    AddSkill({.sn = 9604, .targetEnemy = {kNearHalf}, .impactEnemy = {8604}});
    AddSkill({.sn = 9605, .targetEnemy = {kAll}, .impactEnemy = {8605}});
    struct Case {
        int skill;
        std::vector<std::int64_t> hps, damage;
    };
    // The neighbours of a near-half selection take half; a share of the hit points has data1 as its least.
    for (const Case& c : {Case{9604, {10000, 10000, 10000}, {400, 200, 200}}, Case{9605, {2000, 5000}, {300, 500}}}) {
        SCOPED_TRACE(c.skill);
        std::vector<int> columns;
        for (std::size_t i = 0; i < c.hps.size(); ++i) columns.push_back(static_cast<int>(i));
        BattleModel& model = Battle({0}, columns);
        for (std::size_t i = 0; i < c.hps.size(); ++i) model.enemies[i]->hp = model.enemies[i]->maxHp = c.hps[i];
        // The neighbours are set by hand as the first unit's near targets. With two enemies, 2 % 2
        // gives index 0, so the index stays inside the list.
        model.enemies[0]->nearTargets = {model.enemies[1].get(), model.enemies[2 % c.hps.size()].get()};
        auto cast = std::make_shared<AllianceBattleSkill>(&model, ConfSkill::Get(c.skill), nullptr, nullptr, false, 1);
        // The near-half selection needs a main target to find neighbours from, so one is passed.
        // The damage is already taken when this returns; playEffect only shows it.
        ASSERT_TRUE(cast->doEffect(model.enemies[0].get()));
        for (std::size_t i = 0; i < c.hps.size(); ++i) EXPECT_EQ(c.hps[i] - model.enemies[i]->getHp(), c.damage[i]) << i;
        EXPECT_TRUE(Draws().empty());  // no hit, success or critical rolls
        cast->playEffect();
        Settle();
        ClearBattle();
    }
}

TEST_F(SceneSkills, AKillAddsASecondOnlyOnTheHeroSide) {
    AddImpact({.sn = 8606, .type = ImpactType::HURT, .num = {500}});
    AddSkill({.sn = 9606, .targetEnemy = {kAll}, .impactEnemy = {8606}});
    struct Case {
        bool isEnemy;
        std::int64_t hp;
        int leastMs, mostMs;
    };
    // Enemies remain in the wave, but one died: a second more. Heroes are no enemy units.
    for (const Case& c : {Case{false, 200, 1000, 1050}, Case{false, 100000, 0, 50}, Case{true, 1, 0, 50}}) {
        SCOPED_TRACE(std::to_string(c.isEnemy) + " " + std::to_string(c.hp));
        BattleModel& model = Battle({0}, {0, 1});
        model.enemies[0]->hp = c.hp;
        model.heros[0]->hp = c.hp;
        bool done = false;
        auto cast = std::make_shared<AllianceBattleSkill>(&model, ConfSkill::Get(9606), nullptr,
                                                          [&done] { done = true; }, c.isEnemy, 1);
        ASSERT_TRUE(cast->doEffect(nullptr));
        const int ms = MsUntil(done);
        // A completion that never comes gives -1, which fails this lower bound even where it is 0.
        EXPECT_GE(ms, c.leastMs);
        EXPECT_LE(ms, c.mostMs);
        ClearBattle();
    }
}

// A killing hit shows the target's fallen minions before the target's own death in a scene cast,
// and after it in an item's.
TEST_F(SceneSkills, AKilledTargetsFallenMinionsFallBeforeItInASceneCastAndAfterItInAnItems) {
    AddImpact({.sn = 8608, .type = ImpactType::HURT, .num = {500}});
    AddSkill({.sn = 9608, .targetEnemy = {kAll}, .impactEnemy = {8608}});
    for (const bool scene : {true, false}) {
        SCOPED_TRACE(scene ? "scene cast" : "item cast");
        BattleModel& model = Battle({0}, {0, 1});
        BattleHuman& holder = *model.enemies[0];
        holder.hp = 200;
        std::vector<bool> holderDeadAtMinionDeath;
        // Notes whether the holder was already dead when a minion's death was shown. The hook
        // captures this pass's battle by reference, so it is installed anew in every pass.
        Install(UnitHooks::PlayDeadMovie, [&](BattleHuman&) { holderDeadAtMinionDeath.push_back(holder.dead); });
        if (scene) {
            auto cast = std::make_shared<AllianceBattleSkill>(&model, ConfSkill::Get(9608), nullptr, nullptr, false, 1);
            ASSERT_TRUE(cast->doEffect(nullptr));
            // Another enemy plays the fallen minion. It goes into the list after the damage is
            // done and before playback, the step that reads the list and fixes the order of the
            // deaths.
            holder._deadMinionList = {model.enemies[1].get()};
            cast->playEffect();
        } else {
            auto cast = std::make_shared<ItemBattleSkill>(&model, ConfSkill::Get(9608), nullptr, nullptr);
            ASSERT_TRUE(cast->doEffect(nullptr));
            holder._deadMinionList = {model.enemies[1].get()};
            cast->playEffect();
        }
        Settle();
        EXPECT_TRUE(holder.dead);
        // The braces build a vector with one element, so this also checks that the hook ran once.
        // Expected is false for the scene cast, where the holder falls later, and true for the
        // item.
        EXPECT_EQ(holderDeadAtMinionDeath, std::vector<bool>{!scene});
        ClearBattle();
    }
}

TEST_F(SceneSkills, AFriendHurtDoesNothingAndTheNameIsPostedWithoutTargets) {
    AddImpact({.sn = 8607, .type = ImpactType::HURT, .num = {500}});
    AddSkill({.sn = 9607, .name = "storm", .targetFriend = {SkillTargetSelect::SELECT_MINE_ALL}, .impactFriend = {8607}});
    // There are no enemies and the skill has friend targets alone, so a lost hit point could come
    // from nothing but the friend hurt.
    BattleModel& model = Battle({0}, {});
    std::vector<std::string> names;
    NotificationManager::Instance().Add("ApplicationCMD_SHOW_BATTLE_ALLIANCE_SKILL_NAME",
                                        MsgCallback([&names](const std::any& v) {
                                            // The pointer form of any_cast gives null for another
                                            // payload type instead of throwing, so a notification
                                            // without a string is ignored.
                                            if (auto* s = std::any_cast<std::string>(&v)) names.push_back(*s);
                                        }));
    const std::int64_t before = model.heros[0]->getHp();
    bool done = false;
    auto cast = std::make_shared<AllianceBattleSkill>(&model, ConfSkill::Get(9607), nullptr, [&done] { done = true; },
                                                      false, 1);
    // The cast counts as done even though it harmed nobody. The name is still posted and the
    // completion still runs, so the battle does not stall on such a skill.
    ASSERT_TRUE(cast->doEffect(nullptr));
    cast->playEffect();
    Settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(model.heros[0]->getHp(), before);
    EXPECT_EQ(names, std::vector<std::string>{"storm"});
}

}  // namespace
