/*
 * Checks the rules that turn battle table rows into what the player sees and hears: hit rolls,
 * buff tips, effects, bullets, sounds, map icons, loot previews and analytics events. Each test
 * loads small tables from text columns, calls a rule and compares its result. Where a rule hands
 * its result to another layer, the test installs a hook that records it; where it draws random
 * numbers, the draws are scripted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/LogCapture.h"
#include "RecordingStream.h"
#include "RuleTables.h"
#include "config/rules/BattleMapIcon.h"
#include "config/rules/ImpactSuccess.h"
#include "config/rules/LevelAnalytics.h"
#include "config/rules/LevelLootPreview.h"
#include "config/rules/MatchEffectManagerHook.h"
#include "config/tables/ConfAudio.h"
#include "config/tables/ConfBattleMap.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfEnterMissionData.h"
#include "config/tables/ConfEquipDrop.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItemDrop.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfLevelKillWave.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfVictoryMissionData.h"

namespace {

class BattlePresentationRules : public ::testing::Test {
protected:
    // The hooks are static and the installed lambdas hold references to locals of a test. Leaving
    // one installed would let a later call write through a dead reference.
    void TearDown() override {
        MatchEffectManagerHook::ShowSKillEffect().Install({});
        MatchEffectManagerHook::ShowTotemEffect().Install({});
        BattleMapIcon::IconTypeParse().Install({});
        LevelAnalytics::DataCollectionManagerSend().Install({});
    }
    testconf::RuleTables tables;
};

TEST_F(BattlePresentationRules, ImpactLandsBelowItsRateWithOneLoggedDraw) {
    tables.Load<ConfImpact>({{{"sn", "7"}, {"successRate", "60"}}});
    const ConfImpact& impact = *ConfImpact::Get(7);
    // Supplies 59 and then 60 as the draws. With a rate of 60 the first succeeds and the second
    // fails, which fixes the comparison as strictly below.
    RecordingStream stream({59, 60});
    EXPECT_TRUE(ImpactSuccess::IsSucces(impact, RandomBattleHook::IS_SUCCESS_SKILL_EFFECT_ENEMY,
                                        {1001, 2, 3001, 7, 1, 2, false}));
    EXPECT_FALSE(ImpactSuccess::IsSucces(impact, RandomBattleHook::IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM,
                                         {40, 0, 3001, 7, 2, 0}));
    ASSERT_EQ(stream.draws.size(), 2u);
    // The bound, the reason code and the parameters are checked as well as the outcome, since each
    // draw is recorded with them. The enemy roll carries 10 and seven parameters, the friend item
    // roll 9 and six.
    EXPECT_EQ(stream.draws[0].maxValue, 100);
    EXPECT_EQ(stream.draws[0].reason, 10);
    EXPECT_EQ(stream.draws[0].params.size(), 7u);
    EXPECT_EQ(stream.draws[0].params[6], RandomBattleHook::Param(false));
    EXPECT_EQ(stream.draws[1].reason, 9);
    EXPECT_EQ(stream.draws[1].params.size(), 6u);
}

TEST_F(BattlePresentationRules, BuffTipValues) {
    // In these rows buffAdd 0 gives rate minus num, while another buffAdd takes a base and adds
    // data1 per counted attack. That base is num, or the rate when num is zero. Type 2 rows scale
    // the rate by the caster's attack first.
    tables.Load<ConfImpact>({
        {{"sn", "1"}, {"type", "5"}, {"buffAdd", "0"}, {"rate", "30|50"}, {"num", "10|20"}},
        {{"sn", "2"}, {"type", "2"}, {"buffAdd", "0"}, {"rate", "30|50"}, {"num", "10|20"}},
        {{"sn", "3"}, {"type", "5"}, {"buffAdd", "3"}, {"num", "4|6"}, {"data1", "2"}},
        {{"sn", "4"}, {"type", "2"}, {"buffAdd", "4"}, {"num", "0|0"}, {"rate", "10|40"}, {"data1", "5"}},
        {{"sn", "5"}, {"type", "5"}, {"buffAdd", "0"}, {"rate", "5"}, {"num", "25"}},
        {{"sn", "6"}, {"type", "2"}, {"buffAdd", "1"}, {"num", "0"}, {"rate", "-3"}, {"data1", "10"}},
        {{"sn", "7"}, {"type", "2"}, {"buffAdd", "0"}, {"num", "10"}, {"rate", "150"}},
    });
    // The state holds, in order, the caster's attack in percent, the element bonus in percent and
    // the number of counted attacks. A bonus of 50 turns 50 - 20 = 30 into 45.
    struct Case {
        int sn, level;
        ConfImpact::BuffTipState state;
        int expected;
    } cases[] = {
        {1, 2, {0, 0, 0}, 30},      // rate - num at the level
        {1, 2, {0, 50, 0}, 45},     // raised by an element bonus
        {2, 2, {250, 0, 0}, 105},   // the damage-over-time rate scales with the caster's attack: 125 - 20
        {3, 2, {0, 0, 3}, 12},      // counted attacks grow the flat amount: 6 + 2 * 3
        {4, 2, {300, 0, 1}, 125},   // flat list of zeros: the scaled rate instead, 120 + 5
        {5, 1, {0, 0, 0}, 20},      // the tip shows the size, not the sign
        {1, 3, {0, 0, 0}, 0},       // a level beyond the lists is a miss worth 0
        {6, 1, {150, 0, 1}, 5},     // in single precision: trunc(1.5 * -3 + 10 * 1), not -450 / 100 + 10
        {7, 1, {42, 0, 0}, 52},     // 0.42f * 150 is 62.999996: trunc gives 62, less the flat 10
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(ConfImpact::Get(c.sn)->BuffTipValue(c.level, c.state), c.expected) << c.sn << "/" << c.level;
    }
}

TEST_F(BattlePresentationRules, UnitEffectsTurnAndVanishWithoutTheirRow) {
    tables.Load<ConfEffect>({{{"sn", "1"}, {"effectPos", "2"}, {"angle", "30"}, {"effectStart", "hit"}, {"audioId", "9"}},
                             {{"sn", "2"}, {"effectPos", "1"}, {"angle", "10"}, {"effectStart", "glow"}}});
    std::vector<MatchEffectManagerHook::UnitEffect> shown;
    MatchEffectManagerHook::ShowSKillEffect().Install([&](const auto& e) { shown.push_back(e); });

    // The source lies along the positive x axis, which is direction 0, so the expected turn starts
    // from 0.
    const MatchEffectManagerHook::Point up{5, 0, 0};
    bool called = false;
    EXPECT_TRUE(MatchEffectManagerHook::ShowUnitEffect(1, 0, &up, {}));
    EXPECT_TRUE(MatchEffectManagerHook::ShowUnitEffect(1, 200, nullptr, {}));
    // Anchor 1 ignores the source and only subtracts its angle of 10. The negative delay is raised
    // to 0.
    EXPECT_TRUE(MatchEffectManagerHook::ShowUnitEffect(2, -5, &up, {}));
    // Effect 3 has no row: nothing is shown, and the completion callback is not run either, so a
    // caller must act on the false result.
    EXPECT_FALSE(MatchEffectManagerHook::ShowUnitEffect(3, 0, nullptr, [&] { called = true; }));
    EXPECT_FALSE(called);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FLOAT_EQ(shown[0].turnDegrees, -120.0f);  // faces the source: 0 - 90 - 30
    EXPECT_FALSE(shown[0].atBottom);
    EXPECT_EQ(shown[0].audioId, 9);
    EXPECT_FLOAT_EQ(shown[1].turnDegrees, -30.0f);  // anchor 2 without a source only subtracts the angle
    EXPECT_EQ(shown[1].delayMs, 200);
    EXPECT_FLOAT_EQ(shown[2].turnDegrees, -10.0f);
    EXPECT_TRUE(shown[2].atBottom);
    EXPECT_EQ(shown[2].delayMs, 0);
}

TEST_F(BattlePresentationRules, ScreenEffectsByKind) {
    tables.Load<ConfEffect>({{{"sn", "1"}, {"effectType", "2"}, {"effectStart", "effect_totem_fire_01"}},
                             {{"sn", "2"}, {"effectType", "1"}, {"effectStart", "effect_totem_fire_01"}, {"audioId", "4"}},
                             {{"sn", "3"}, {"effectType", "3"}, {"effectStart", "odd"}},
                             {{"sn", "4"}, {"effectType", "1"}, {"effectStart", ""}}});
    // Only skills 11 and 12 lead to a usable effect. The others fail on an unhandled kind, an
    // empty asset name, effect 0 and an id without a row.
    tables.Load<ConfSkill>({{{"sn", "11"}, {"screenEffect", "1"}, {"screenTimeLast", "801"}},
                            {{"sn", "12"}, {"screenEffect", "2"}, {"screenTimeLast", "801"}},
                            {{"sn", "13"}, {"screenEffect", "3"}},
                            {{"sn", "14"}, {"screenEffect", "4"}},
                            {{"sn", "15"}, {"screenEffect", "0"}},
                            {{"sn", "16"}, {"screenEffect", "99"}}});
    std::vector<MatchEffectManagerHook::ScreenEffect> shown;
    MatchEffectManagerHook::ShowTotemEffect().Install([&](const auto& e) { shown.push_back(e); });

    for (int sn : {11, 12, 13, 14, 15, 16}) {
        EXPECT_EQ(MatchEffectManagerHook::ShowScreenEffect(*ConfSkill::Get(sn), {1, 2, 3}, 500, {}), sn <= 12) << sn;
    }
    ASSERT_EQ(shown.size(), 2u);
    // Kind 2 drops the "_01" ending and calls back at half the duration, 801 / 2 = 400 in whole
    // milliseconds. Kind 1 keeps the full name and the full 801.
    EXPECT_EQ(shown[0].asset, "effect_totem_fire");
    EXPECT_TRUE(shown[0].releaseAtCallback);
    EXPECT_EQ(shown[0].callbackAfterMs, 400);
    // The depth is replaced: 3 was passed in and -2 comes out.
    EXPECT_FLOAT_EQ(shown[0].position.z, -2.0f);
    EXPECT_EQ(shown[0].startMs, 500);
    EXPECT_EQ(shown[1].asset, "effect_totem_fire_01");
    EXPECT_FALSE(shown[1].releaseAtCallback);
    EXPECT_EQ(shown[1].callbackAfterMs, 801);
    EXPECT_EQ(shown[1].audioId, 4);

    MatchEffectManagerHook::ScreenPoints points;
    points.casterStart = {1, 0, 0};
    points.enemySide = {2, 0, 0};
    points.heroSide = {3, 0, 0};
    points.selectedTargetStart = {4, 0, 0};
    // Indexed by position code. Codes 1 to 4 read the points set above, while 0 and 5 leave x at
    // 0.
    const float expectedX[] = {0, 1, 2, 2, 4, 0};
    for (int pos = 0; pos <= 5; ++pos) {
        EXPECT_FLOAT_EQ(MatchEffectManagerHook::ScreenEffectPosition(pos, points).x, expectedX[pos]) << pos;
    }
    EXPECT_FLOAT_EQ(MatchEffectManagerHook::ScreenEffectPosition(0, points).z, 10.0f);
    // Code 3 means the side facing the caster, so it moves from the enemy side to the hero side
    // when the caster is no hero.
    points.casterIsHero = false;
    EXPECT_FLOAT_EQ(MatchEffectManagerHook::ScreenEffectPosition(3, points).x, 3.0f);
}

TEST_F(BattlePresentationRules, BulletsFlyByTypeAndTypeThreeOncePerSkill) {
    tables.Load<ConfImpact>({{{"sn", "1"}, {"waveNum", "1"}}, {{"sn", "2"}, {"waveNum", "0"}}});
    tables.Load<ConfBullet>({{{"sn", "1"}, {"type", "3"}}, {{"sn", "2"}, {"type", "1"}}, {{"sn", "3"}, {"type", "4"}}});
    const ConfImpact& waves = *ConfImpact::Get(1);
    // Keeps state between calls: it remembers for which skill ids a type 3 bullet has already
    // flown, until Clear.
    BulletFlight flight;
    EXPECT_TRUE(flight.Flies(waves, ConfBullet::Get(1).get(), 300));
    EXPECT_FALSE(flight.Flies(waves, ConfBullet::Get(1).get(), 300));
    // The memory is per skill id, so 301 is not held back by the flight for 300.
    EXPECT_TRUE(flight.Flies(waves, ConfBullet::Get(1).get(), 301));
    EXPECT_TRUE(flight.Flies(waves, ConfBullet::Get(2).get(), 300));
    EXPECT_TRUE(flight.Flies(waves, ConfBullet::Get(2).get(), 300));
    // Type 4 does not fly at all, and neither does a type 1 bullet whose impact has a waveNum of
    // 0, nor an impact without a bullet.
    EXPECT_FALSE(flight.Flies(waves, ConfBullet::Get(3).get(), 300));
    EXPECT_FALSE(flight.Flies(*ConfImpact::Get(2), ConfBullet::Get(2).get(), 300));
    EXPECT_FALSE(flight.Flies(waves, nullptr, 300));
    flight.Clear();
    EXPECT_TRUE(flight.Flies(waves, ConfBullet::Get(1).get(), 300));
}

TEST_F(BattlePresentationRules, SoundVolumesRepeatsAndPlayTypes) {
    tables.Load<ConfAudio>({{{"sn", "2029"}, {"soundValue", "80"}, {"loop", "0"}, {"fileName", "start"}},
                            {{"sn", "3000"}, {"soundValue", "50"}, {"loop", "1"}, {"addSelf", "2"}, {"fileName", "hit"}},
                            {{"sn", "3001"}, {"soundValue", "50"}, {"addSelf", "7"}}});
    const ConfAudio& start = *ConfAudio::Get(2029);
    const ConfAudio& hit = *ConfAudio::Get(3000);
    // Row 2029 falls back to its own table volume, 80 / 100, when the setting is zero, negative or
    // not a number. The other row stays silent at 0.
    for (float silent : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FLOAT_EQ(start.MusicVolume(silent), 0.8f) << silent;
    EXPECT_FLOAT_EQ(hit.MusicVolume(0.0f), 0.0f);
    // The setting is multiplied by the table value: 0.5 * 50 / 100.
    EXPECT_FLOAT_EQ(hit.SoundVolume(0.5f), 0.25f);
    // Music repeats even though this row has loop 0. A sound follows its loop column, and the
    // argument can still turn the repeat off.
    EXPECT_TRUE(start.MusicRepeats());
    EXPECT_TRUE(hit.SoundRepeats(false));
    EXPECT_FALSE(hit.SoundRepeats(true));
    EXPECT_EQ(hit.PlayType(), ConfAudio::SoundPlayType::Skip);
    // A play type passed in takes precedence over the addSelf column, which holds 2 here.
    EXPECT_EQ(hit.PlayType(1), ConfAudio::SoundPlayType::Rest);
    // An addSelf value outside the known kinds, 7 here, is treated as Add.
    EXPECT_EQ(ConfAudio::Get(3001)->PlayType(), ConfAudio::SoundPlayType::Add);
    // This row has no file name, so there is nothing to play.
    EXPECT_FALSE(ConfAudio::Get(3001)->Plays());
}

TEST_F(BattlePresentationRules, GroundMapGoesToTheAssetLayersIconSet) {
    tables.Load<ConfBattleMap>({{{"sn", "1"}, {"groundMap", "bm_g_forest_1"}}, {{"sn", "2"}, {"groundMap", "nope"}}});
    {
        // No parser is installed at this point, so even a valid map name gives no icon.
        LogCapture log;
        EXPECT_EQ(BattleMapIcon::GroundIconType(*ConfBattleMap::Get(1)), std::nullopt);
    }
    BattleMapIcon::IconTypeParse().Install([](const std::string& name) -> std::optional<int> {
        if (name == "bm_g_forest_1") return 42;
        return std::nullopt;
    });
    EXPECT_EQ(BattleMapIcon::GroundIconType(*ConfBattleMap::Get(1)), 42);
    EXPECT_EQ(BattleMapIcon::GroundIconType(*ConfBattleMap::Get(2)), std::nullopt);
}

TEST_F(BattlePresentationRules, LootPreviewPicksDistinctItemsAndMaySwapInEquipment) {
    tables.Load<ConfItemDrop>({{{"sn", "1"}, {"itemID", "5|6|7"}}, {{"sn", "2"}, {"itemID", "8"}}});
    tables.Load<ConfEquipDrop>({{{"sn", "9"}, {"EquipID", "900|901"}}});
    tables.Load<ConfDrops>({{{"sn", "1"}, {"item1DropID", "1"}, {"item2DropID", "2"}},
                            {{"sn", "2"}, {"item1DropID", "1"}, {"item2DropID", "0"}, {"equipDropID", "9"}}});
    tables.Load<ConfLevelInfo>({{{"sn", "1"}, {"dropID", "1"}, {"showNum", "3"}},
                                {{"sn", "2"}, {"dropID", "2"}, {"showNum", "5"}},
                                {{"sn", "3"}, {"dropID", "77"}, {"showNum", "2"}}});
    auto scripted = [](std::deque<int> answers, std::vector<int>& bounds) {
        return [answers, &bounds](int bound) mutable {
            bounds.push_back(bound);
            const int v = answers.empty() ? 0 : answers.front();
            if (!answers.empty()) answers.pop_front();
            return v;
        };
    };
    std::vector<int> bounds;
    auto items = LevelLootPreview::Build(*ConfLevelInfo::Get(1), scripted({3, 0, 1}, bounds));
    // Index 3 takes 8 and leaves 5 6 7, index 0 takes 5 and leaves 6 7, and index 1 takes 7. The
    // shrinking bounds 4, 3, 2 show that no item can be picked twice.
    EXPECT_EQ(items.ids, (std::vector<int>{8, 5, 7}));  // pool 5 6 7 8, each pick leaves the pool
    EXPECT_EQ(bounds, (std::vector<int>{4, 3, 2}));
    EXPECT_FALSE(items.equipment);

    bounds.clear();
    // The three item picks give 5, 6 and 7. A draw out of 10 then returns 5, which grants
    // equipment, and a last draw of 1 out of 2 chooses 901, which replaces the final item.
    auto equip = LevelLootPreview::Build(*ConfLevelInfo::Get(2), scripted({0, 0, 0, 5, 1}, bounds));
    EXPECT_EQ(equip.ids, (std::vector<int>{5, 6, 901}));  // show count beyond the pool stops at the pool
    EXPECT_TRUE(equip.equipment);
    EXPECT_EQ(bounds, (std::vector<int>{3, 2, 1, 10, 2}));

    bounds.clear();
    // The same picks with 4 out of 10 keep the items, so the equipment chance begins at 5.
    EXPECT_FALSE(LevelLootPreview::Build(*ConfLevelInfo::Get(2), scripted({0, 0, 0, 4}, bounds)).equipment);
    // Drop 77 has no row, which gives an empty preview instead of a failure.
    EXPECT_TRUE(LevelLootPreview::Build(*ConfLevelInfo::Get(3), scripted({}, bounds)).ids.empty());
}

TEST_F(BattlePresentationRules, AnalyticsSendTheEventRowOnlyWhenItExists) {
    tables.Load<ConfEnterMissionData>({{{"sn", "0"}, {"key", "enter_0"}, {"type", "t"}},
                                       {{"sn", "4"}, {"key", "enter_4"}, {"type", "t"}}});
    tables.Load<ConfVictoryMissionData>({{{"sn", "0"}, {"key", "victory_0"}, {"type", "v"}}});
    tables.Load<ConfLevelKillWave>({{{"sn", "6"}, {"key", "kill"}, {"type", "k"}}});
    // Level 1 points to event id 0, which does have rows; level 2 points to kill wave row 5, which
    // does not exist.
    tables.Load<ConfLevelInfo>({{{"sn", "1"}, {"enterMissionData", "0"}, {"victoryMissionData", "0"}, {"killWaveData", "6"}},
                                {{"sn", "2"}, {"enterMissionData", "4"}, {"killWaveData", "5"}}});
    std::vector<LevelAnalytics::Event> sent;
    LevelAnalytics::DataCollectionManagerSend().Install([&](const auto& e) { sent.push_back(e); });
    const ConfLevelInfo& first = *ConfLevelInfo::Get(1);
    const ConfLevelInfo& second = *ConfLevelInfo::Get(2);

    EXPECT_TRUE(LevelAnalytics::EnterMission(first));         // the campaign path takes any id with a row
    EXPECT_FALSE(LevelAnalytics::EnterMission(first, true));  // the outpost path needs an id of 1 or more
    EXPECT_FALSE(LevelAnalytics::VictoryMission(first, true));
    EXPECT_TRUE(LevelAnalytics::EnterMission(second, true));
    EXPECT_TRUE(LevelAnalytics::KillWave(first, 2));
    EXPECT_FALSE(LevelAnalytics::KillWave(second, 1));
    // Only the three calls that returned true reached the hook, in call order.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].kind, LevelAnalytics::Kind::EnterMission);
    EXPECT_EQ(sent[0].sn, 0);
    EXPECT_EQ(sent[1].sn, 4);
    EXPECT_EQ(sent[2].kind, LevelAnalytics::Kind::KillWave);
    EXPECT_EQ(sent[2].sn, 6);
    EXPECT_EQ(sent[2].wave, 2);
}

}  // namespace
