#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Hook.h"

namespace google::protobuf {
class Message;
}
class ConfLevelData;
class HeroData;
class BattleHuman;

// What the battle's server exchange asks of the models that sit above it or come later (world
// map, quest map, maze, tutorial, alliance, raids, the battle log list, analytics, the turn
// cycle). Each owner installs its slots when its layer starts; tests install recording ones.
struct BattleHooks {
    // World map.
    inline static Hook<bool(std::int32_t levelId)> IsPassLevel{"WorldMapModel.IsPassLevel"};
    inline static Hook<void(std::int32_t levelId)> SetPassLevel{"WorldMapModel.SetPassLevel"};
    // The current level's id, 0 when there is none.
    inline static Hook<std::int32_t()> CurLevelId{"WorldMapModel.CurLevelInfo"};
    // The chapter of a level the world map knows, nothing when it has no such level.
    inline static Hook<std::optional<std::int32_t>(std::int32_t levelId)> LevelChapter{"WorldMapModel.GetLevelInfo"};
    inline static Hook<void()> CheckStoryResDownload{"WorldMapModel.CheckStoryResDownload"};
    inline static Hook<void(const google::protobuf::Message&)> SCStageLevelInfoInit{"WorldMapModel.SCStageLevelInfoInit"};
    inline static Hook<void(const google::protobuf::Message&)> SCObtainChapterBoxReward{
        "WorldMapModel.SCObtainChapterBoxReward"};

    // Quest map and month race: the current quest (0 none); a quest's main type (nothing when the
    // quest is unknown); the level pass, the month-race scores.
    inline static Hook<std::int32_t()> CurQuestId{"QuestMapModel.CurQuestId"};
    inline static Hook<std::optional<std::int32_t>(std::int32_t questId)> QuestMainType{"QuestMapModel.GetQuestInfo"};
    inline static Hook<void(std::int32_t questId, std::int32_t levelId)> SetQuestInfo{"QuestMapModel.SetQuestInfo"};
    inline static Hook<void(std::int32_t questId, std::int32_t levelId, std::int32_t score)> SetMonthLevelPassScore{
        "QuestInfo.SetMonthLevelPassScore"};
    inline static Hook<std::int32_t(std::int32_t questId, std::int32_t levelId)> GetMonthLevelTopScore{
        "QuestInfo.GetMonthLevelTopScore"};

    // Maze.
    inline static Hook<void(bool)> MazeSetIsReconnect{"MazeModel.isReconnect"};
    inline static Hook<void()> MazeSetAllDie{"MazeModel.SetAllDie"};
    // Per team slot, 1 for a hero that fell earlier in the maze run.
    inline static Hook<std::vector<std::int32_t>()> MazeHerosStatus{"MazeModel.herosStatus"};
    inline static Hook<void(bool)> MazeSetBattleStart{"MazeModel.MazeBattleStart"};

    // Tutorial guide (GuideManager.IsGuide and Next are the state layer's hooks).
    inline static Hook<bool()> IsLocalGuideBattle{"GuideManager.IsLocalGuideBattle"};
    inline static Hook<bool()> IsLocalGuideLastBattle{"GuideManager.IsLocalGuideLastBattle"};
    inline static Hook<std::int32_t()> GuideId{"GuideManager.Id"};

    // Alliance: the titan of a boss id in the player's alliance, the attacked war member's name,
    // the alliance-war map's back screen, the titan result, the alliance error tips.
    struct TitanInfo {
        std::int32_t Battlefield = 0;
        std::int32_t LevelId = 0;
        std::shared_ptr<const ::ConfLevelData> ConfLevelData;  // may be missing
    };
    inline static Hook<std::optional<TitanInfo>(std::int32_t bossId)> GetAllianceTitanInfo{
        "AllianceTitanData.GetAllianceTitanInfo"};
    inline static Hook<std::optional<std::string>()> CurAtkWarMemberName{"AllianceModel.CurAtkWarMemberInfo"};
    inline static Hook<std::int32_t()> WarBackScreenId{"AllianceModel.WarBackScreenId"};
    inline static Hook<void(const google::protobuf::Message&)> SetAllianceTitanBattleResult{
        "AllianceTitanData.SetAllianceTitanBattleResult"};
    inline static Hook<void(std::int32_t data)> ShowAllianceTitanHuntResult{
        "AllianceNotificationModel.ShowAllianceTitanHuntResult"};
    inline static Hook<void(std::int32_t allianceError)> ShowAllianceErrorTip{"AllianceNotificationModel.ShowErrorTip"};

    // Raids: the kind, parameter and opponent of the current PvP battle; the rebattle count.
    inline static Hook<std::int32_t()> PvpBattleType{"RaidsModel.pvpBattleType"};
    // The kind of a PvP stage battle, as PvpBattleType and the battle messages give it.
    static constexpr std::int32_t PvpStage = 2;
    inline static Hook<std::int64_t()> PvpBattleParam{"RaidsModel.pvpBattleParam"};
    // The opponent record (a msg::DMatchInfo), null when there is none.
    inline static Hook<const google::protobuf::Message*()> PvpMatchInfo{"RaidsModel.dMatchInfo"};
    // The opponent's heroes by team position (five entries, null where empty): the raid's and the
    // alliance-war defender's (whose CurHp is what it has left).
    inline static Hook<std::vector<std::shared_ptr<const HeroData>>()> PvpTeamHeroData{"RaidsModel.teamHeroData"};
    inline static Hook<std::vector<std::shared_ptr<const HeroData>>()> AllianceTeamHeroDatas{
        "AllianceModel.TeamHeroDatas"};
    inline static Hook<void(std::int32_t)> SetRebattleAmount{"RaidsModel.rebattleAmount"};
    inline static Hook<void(const google::protobuf::Message&)> SCPvpMatchResult{"RaidsModel.SCPvpMatchResult"};
    inline static Hook<void(const google::protobuf::Message&)> OnSCBattleLogInit{"BattleLogModel.OnSCBattleLogInit"};
    inline static Hook<void(const google::protobuf::Message&)> OnSCBattleLogUpdate{"BattleLogModel.OnSCBattleLogUpdate"};
    inline static Hook<void(const google::protobuf::Message&)> OnSCGetBattleLog{"BattleLogModel.OnSCGetBattleLog"};
    inline static Hook<void(const google::protobuf::Message&)> SCPvpBattleBoxUpdate{"PvpBoxModel.SCPvpBattleBoxUpdate"};

    // Analytics of the app shell beyond the campaign's (which go through LevelAnalytics).
    inline static Hook<void(std::int32_t sn, std::int32_t revive)> WinQuestDataCollection{
        "DataCollectionManager.WinQuestDataCollection"};
    // The end of an event quest battle, won or lost (sn, revive).
    inline static Hook<void(std::int32_t sn, std::int32_t revive)> VictoryQuestDataCollection{
        "DataCollectionManager.VictoryQuestDataCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t revive)> FailedQuestDataCollection{
        "DataCollectionManager.FailedQuestDataCollection"};
    // (sn, level, revive, score, top score)
    inline static Hook<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>
        WinEQuestDataCollection{"DataCollectionManager.WinEQuestDataCollection"};
    inline static Hook<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>
        VictoryEQuestDataCollection{"DataCollectionManager.VictoryEQuestDataCollection"};
    inline static Hook<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)>
        FailedEQuestDataCollection{"DataCollectionManager.FailedEQuestDataCollection"};

    // Entry and cleared-wave analytics of event quest levels (sn) and month-race levels (sn, level).
    inline static Hook<void(std::int32_t sn)> QuestFirstEnterBattleCollection{
        "DataCollectionManager.QuestFirstEnterBattleCollection"};
    inline static Hook<void(std::int32_t sn)> QuestEnterBattleCollection{"DataCollectionManager.QuestEnterBattleCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t wave)> FirstQuestFirstKillWave{
        "DataCollectionManager.FirstQuestFirstKillWave"};
    inline static Hook<void(std::int32_t sn, std::int32_t wave)> QuestKillWaveCollection{
        "DataCollectionManager.QuestKillWaveCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t level)> EQuestFirstEnterBattleCollection{
        "DataCollectionManager.EQuestFirstEnterBattleCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t level)> EQuestEnterBattleCollection{
        "DataCollectionManager.EQuestEnterBattleCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t level, std::int32_t wave)> EQuestFirstKillWaveCollection{
        "DataCollectionManager.EQuestFirstKillWaveCollection"};
    inline static Hook<void(std::int32_t sn, std::int32_t level, std::int32_t wave)> EQuestKillWaveCollection{
        "DataCollectionManager.EQuestKillWaveCollection"};

    // The battle model and the turn cycle: the current wave number; every enemy of the battle in
    // list order and every hero, as the wave summaries record them; all heroes revived.
    struct EnemySummary {
        std::int32_t sn = 0, skillId = 0, skillLevel = 0, position = 0, oldRound = 0;
        std::int64_t maxHp = 0, hp = 0;
    };
    struct HeroHp {
        std::int32_t id = 0;
        std::int64_t hp = 0;
    };
    // The talents settled at a side's round end (impact 79 on each unit of the owner's attack list,
    // 73 and 72 on an attacked unit): the action that plays the view, null when nothing triggers.
    inline static Hook<std::function<void()>(std::int32_t impactType, BattleHuman& target, BattleHuman& owner)>
        RoundTalentImpact{"Impact_72_73_79.Execute"};
    inline static Hook<std::int32_t()> CurWave{"BattleModel.waveAmount"};
    inline static Hook<std::vector<EnemySummary>()> AllEnemies{"BattleModel.allEnemys"};
    inline static Hook<std::vector<HeroHp>()> HeroHps{"BattleModel.heros"};
    inline static Hook<void()> ReviveAllHero{"BattleManager.ReviveAllHero"};
};
