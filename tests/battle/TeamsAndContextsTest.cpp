/*
 * Checks the data a battle is set up from and the counters that tell it when a group of actions is
 * done. A server team message goes through the BattleTeamModel singleton, which builds the hero
 * list and fills in missing troops, and a later Init replaces the earlier team. The callback
 * contexts are given a callback with its arguments, then an amount, and then count down one
 * doCallBack at a time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/BattleFixture.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/CallBackContext.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfCombos.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfTroops.h"
#include "foundation/EventHelper.h"

namespace {

using BattleTeams = BattleTest;

// Hero rows are reused in turn when the team is larger than the table, so ConfHero must be loaded
// and not empty. Positions start at 1. A soldiersn of 0 means no troop was chosen, and the level
// is left unset, which is what makes the model supply defaults.
msg::DBattleTeam team(int heroes) {
    msg::DBattleTeam t;
    for (int i = 0; i < heroes; ++i) {
        auto* h = t.add_battlehero();
        h->set_id(100 + i);
        h->set_sn(ConfHero::array.at(static_cast<std::size_t>(i) % ConfHero::array.size())->sn);
        h->set_position(i + 1);
        h->set_soldiersn(0);
        h->add_talentslist(1001);
    }
    return t;
}

TEST_F(BattleTeams, TheServersTeamIsKeptWholeAndCompletedWithDefaultTroops) {
    auto& model = BattleTeamModel::Instance();
    model.Init(team(6));
    EXPECT_EQ(model.heroList.size(), 6u);
    // Six heroes are reported once as an unusual count, yet none is dropped.
    EXPECT_EQ(log.Count("编队英雄数量异常：6"), 1);
    const auto& hero = *model.heroList[0];
    const int colour = ConfHero::array.at(0)->relation;
    // The default troop's sn is the hero's colour number, so the same value also finds its
    // ConfTroops row.
    EXPECT_EQ(hero.Dhero->soldiersn(), colour);
    EXPECT_EQ(hero.Dhero->soldierlevel(), 1);
    EXPECT_EQ(hero.ConfTroopData, ConfTroops::Get(colour));
    EXPECT_EQ(hero.TalentsList, (std::vector<std::int32_t>{1001}));
    // Another team id while a list exists: the same list.
    EXPECT_EQ(&model.HeroList(42), &model.heroList);
    EXPECT_EQ(model.HeroList(42).size(), 6u);
}

TEST_F(BattleTeams, TheTroopBonusRowIsTheTroopsIdTimesAHundredPlusItsLevel) {
    // Any bonus row of the sample with a troop of its id.
    for (const auto& row : ConfBuffUp::array) {
        for (const auto& troop : ConfTroops::array) {
            if (troop->buffUpID != row->buffUpID) continue;
            msg::DBattleTeam t = team(1);
            t.mutable_battlehero(0)->set_soldiersn(troop->sn);
            // This turns the key round to get the level: with a buffUpID of 3, a row sn of 305
            // would mean level 5.
            t.mutable_battlehero(0)->set_soldierlevel(row->sn - troop->buffUpID * 100);
            BattleTeamModel::Instance().Init(t);
            EXPECT_EQ(BattleTeamModel::Instance().heroList[0]->GetTroopBuffUp(), row);
            // A level past the range names no key, and so no row.
            t.mutable_battlehero(0)->set_soldierlevel(INT32_MAX);
            // Adding INT32_MAX to the id's hundreds does not fit in 32 bits, and the lookup has to
            // give null instead of a wrapped key's row.
            BattleTeamModel::Instance().Init(t);
            EXPECT_EQ(BattleTeamModel::Instance().heroList[0]->GetTroopBuffUp(), nullptr);
            return;
        }
    }
    GTEST_SKIP() << "the sample has no troop with a bonus row";
}

TEST(BattleKinds, TheComboColumnAndTheLevelData) {
    EXPECT_EQ(ConfCombos::ColumnName(BattleType::STAGE_LEVEL), "CombobonusRate");
    EXPECT_EQ(ConfCombos::ColumnName(BattleType::PVP), "ComboBRtype2");
    EXPECT_EQ(ConfCombos::ColumnName(BattleType::Maze), "ComboBRtype7");
    ASSERT_TRUE(sample_game::Loaded());
    const auto& level = *ConfLevelInfo::Get(10101);
    CommonLevelInfo info;
    info.Init(level);
    EXPECT_EQ(info.LevelData, ConfLevelData::Get(level.battleData));
    EXPECT_EQ(info.SuperElement, level.superElement);
    // The sample may hold no activity rows. When it does, a level built from one has no super
    // element, which reads as 0.
    if (!ConfActiveInfo::array.empty()) {
        CommonLevelInfo quest;
        quest.Init(*ConfActiveInfo::array.front());
        EXPECT_EQ(quest.SuperElement, 0);
    }
}

TEST(CallBackContextTest, RunsOnceWhenTheCountComesToZero) {
    int ran = 0;
    std::vector<std::any> args;
    CommonAttackContext context;
    // The arguments come back in the order given here, as std::any. any_cast needs the exact type,
    // so the owner is passed as a std::string and not as a literal.
    context.Init([&](const std::vector<std::any>& a) { ++ran; args = a; }, std::string("owner"), {}, true, 4);
    context.addAmount(3);
    context.doCallBack();
    context.doCallBack();
    EXPECT_EQ(ran, 0);
    context.doCallBack();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(args[0]), "owner");
    EXPECT_TRUE(std::any_cast<bool>(args[2]));
    EXPECT_EQ(std::any_cast<std::int32_t>(args[3]), 4);

    // A count lowered below zero never comes back to it.
    EnemyDeadContext never;
    never.Init([&](const std::vector<std::any>&) { ++ran; }, 0, 2);
    // The count starts at 0 and the two calls take it to -1 and -2, so the callback depends on
    // reaching exactly zero. ran keeps its 1 from the first context.
    never.addAmount(0);
    never.doCallBack();
    never.doCallBack();
    EXPECT_EQ(ran, 1);
}

TEST(CallBackContextTest, AThrowingCallbackIsReportedAndTheCallerGoesOn) {
    std::vector<std::string> reported;
    EventHelper::OnException = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.push_back(x.what());
        }
    };
    CallBackContext context;
    context.Init([](const std::vector<std::any>&) { throw std::runtime_error("view gone"); }, 0);
    context.addAmount(1);
    EXPECT_NO_THROW(context.doCallBack());
    // The hook is static and captures the local list by reference, so it has to be cleared before
    // this test returns.
    EventHelper::OnException = nullptr;
    EXPECT_EQ(reported, (std::vector<std::string>{"view gone"}));
}

}  // namespace
