/*
 * Receives the server's battle messages and turns them into state changes, windows and screen
 * moves. The constructor binds each message to its method; start replies go on to
 * BattleServerModel, and many others go to BattleHooks. A battle result takes the longest path:
 * OnSCBattleResult records the verdict, SetBattleResultData stores progress and scores, and
 * leaveBattle then picks the window or screen for the battle kind. Progress is stored even when
 * the player has already left the battle screen, but the screen moves happen only from it.
 */
#include "battle/flow/SCBattleHandler.h"

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/BattleWindowParams.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "foundation/GameConfigManager.h"
#include "net/NetServices.h"
#include "protocol/MsgDef.h"
#include "state/EditTeamNewModel.h"
#include "state/StateHooks.h"
#include "state/WindowParams.h"
#include "ui/JumpManager.h"
#include "ui/RefusalTip.h"
#include "ui/UIOneManager.h"
#include "ui/UIScreen.h"

namespace {
// Screen and window numbers as UIOneManager and StateHooks take them. A window must be opened with
// the record type it expects; BattleWindowParams.h lists several of these numbers beside their
// records.
constexpr int kScreenBattle = 2;
constexpr int kScreenAllianceWarMap = 7;
constexpr int kWindowBattleResult = 1116;
constexpr int kWindowEditTeam = 1209;
constexpr int kWindowChapterBoxGetReward = 1304;
constexpr int kWindowMonthRaceResult = 1323;
constexpr int kWindowAllianceTitanHuntResult = 1813;
constexpr int kWindowPvpBattleResult = 1904;
constexpr int kWindowMazeBattleResult = 3201;
// Compared with the result of BattleHooks::QuestMainType, which may also be empty for a quest.
constexpr int kQuestActiveLevel = 1, kQuestMonthRace = 2, kQuestSeason = 3;

// Screen changes need the screen navigator; a headless run without one only logs them.
bool haveScreens() {
    if (UIOneManager::Navigator) return true;
    engine::EngineLog::Log("battle result: no screen navigator, the screen stays");
    return false;
}
// hideAllWindows must be false when a result window has just been opened and should stay up over
// the home screen.
void enterHome(bool hideAllWindows) {
    if (haveScreens()) JumpManager::Instance().EnterHomeScreen(false, hideAllWindows);
}
void enterMaze() {
    if (haveScreens()) JumpManager::Instance().EnterMazeScreen(false, 0, 0, false);
}
// Switches off only the view root: the screen stays the current one, so showCurrentScreen can
// bring it back after a revive. Without a navigator, a screen or a root it does nothing.
void hideBattleScreen() {
    if (!UIOneManager::Navigator) return;
    if (UIScreen* screen = UIOneManager::GetScreen(StateHooks::CurrentScreen()))
        if (engine::SceneObject* root = screen->ViewRoot()) root->SetActive(false);
}
void showCurrentScreen() {
    if (!UIOneManager::Navigator) return;
    if (UIScreen* screen = UIOneManager::GetScreen(StateHooks::CurrentScreen()))
        if (engine::SceneObject* root = screen->ViewRoot()) root->SetActive(true);
}
// The revive state as the number 0 or 1 that the quest reports take.
std::int32_t reviveFlag() { return BattleManager::Instance().IsGemRevive ? 1 : 0; }

// Fills the record shared by the campaign, quest and maze result windows. The id is the quest
// number for a quest level and 0 for the other two, while the level always comes from targetid,
// narrowed to 32 bits.
WindowParams::BattleResult resultParam(std::int32_t id, const msg::SCBattleResult& msg) {
    WindowParams::BattleResult param;
    param.Id = id;
    param.MissonID = static_cast<std::int32_t>(msg.targetid());
    param.IsWin = msg.win();
    param.DDropInfo = msg.dropinfo();
    param.IsShowEffect = true;
    param.BattleType = msg.battletype();
    return param;
}
}  // namespace

// A message reaches its method only through its line here, so a new handler needs a bind as well
// as a declaration. SCUseBattleEnergy goes through consume, which names no method.
SCBattleHandler::SCBattleHandler() {
    using D = msg::MsgDef;
    bind(D::SCPvpBattle, &SCBattleHandler::OnSCPvpBattle);
    bind(D::SCPvpMatch, &SCBattleHandler::OnSCPvpMatch);
    bind(D::SCPvpMatchResult, &SCBattleHandler::OnSCPvpMatchResult);
    bind(D::SCPvpRematch, &SCBattleHandler::OnSCPvpRematch);
    bind(D::SCPvpRebattle, &SCBattleHandler::OnSCPvpRebattle);
    bind(D::SCStageLevelInfoInit, &SCBattleHandler::OnSCStageLevelInfoInit);
    bind(D::SCStageLevelBattle, &SCBattleHandler::OnSCStageLevelBattle);
    bind(D::SCObtainChapterBoxReward, &SCBattleHandler::OnSCObtainChapterBoxReward);
    bind(D::SCSweepStageLevel, &SCBattleHandler::OnSCSweepStageLevel);
    bind(D::SCBattleResult, &SCBattleHandler::OnSCBattleResult);
    bind(D::SCBattleLogInit, &SCBattleHandler::OnSCBattleLogInit);
    bind(D::SCResurrectBattle, &SCBattleHandler::OnSCResurrectBattle);
    bind(D::SCBattleLogUpdate, &SCBattleHandler::OnSCBattleLogUpdate);
    bind(D::SCGetBattleLog, &SCBattleHandler::OnSCGetBattleLog);
    bind(D::SCPvpBattleBoxUpdate, &SCBattleHandler::OnSCPvpBattleBoxUpdate);
    bind(D::SCOpenPvpBattleBox, &SCBattleHandler::OnSCOpenPvpBattleBox);
    bind(D::SCLastbattleTeam, &SCBattleHandler::OnSCLastbattleTeam);
    bind(D::SCLeagueBossBattle, &SCBattleHandler::OnSCLeagueBossBattle);
    consume(D::SCUseBattleEnergy);
}

void SCBattleHandler::OnSCPvpBattle(const msg::SCPvpBattle& msg) { BattleServerModel::Instance().SCPvpBattle(msg); }

// Only logged: the match reply itself changes no state here.
void SCBattleHandler::OnSCPvpMatch(const msg::SCPvpMatch& msg) {
    engine::EngineLog::Log(std::string("OnSCPvpMatch match-------------- ") + (msg.result() ? "True" : "False"));
}

void SCBattleHandler::OnSCPvpMatchResult(const msg::SCPvpMatchResult& msg) {
    engine::EngineLog::Log(std::string("OnSCPvpMatchResult result -------------") + (msg.result() ? "True" : "False"));
    BattleHooks::SCPvpMatchResult(msg);
}

void SCBattleHandler::OnSCPvpRematch(const msg::SCPvpRematch& msg) {
    engine::EngineLog::Log(std::string("OnSCPvpRematch result -------------") + (msg.result() ? "True" : "False"));
}

// Only a refusal leaves a trace, as a log line with its error code.
void SCBattleHandler::OnSCPvpRebattle(const msg::SCPvpRebattle& msg) {
    if (!msg.result()) engine::EngineLog::Log("SCPvpRebattle errorCode -------------" + std::to_string(msg.errorcode()));
}

void SCBattleHandler::OnSCStageLevelInfoInit(const msg::SCStageLevelInfoInit& msg) { BattleHooks::SCStageLevelInfoInit(msg); }

void SCBattleHandler::OnSCStageLevelBattle(const msg::SCStageLevelBattle& msg) {
    BattleServerModel::Instance().SCStageLevelBattle(msg);
}

void SCBattleHandler::OnSCObtainChapterBoxReward(const msg::SCObtainChapterBoxReward& msg) {
    BattleHooks::SCObtainChapterBoxReward(msg);
}

void SCBattleHandler::OnSCSweepStageLevel(const msg::SCSweepStageLevel& msg) {
    // A refused sweep ends here, with the team choice and the windows untouched.
    if (!msg.result()) return RefusalTip::Refused("SCSweepStageLevel", msg.errorcode());
    EditTeamNewModel::Instance().TempDefendTeamId = -1;
    StateHooks::HideWindow(kWindowEditTeam);
    // A sweep plays no battle, so the record is built from the reply as a won campaign level and
    // shown in the same window as a fought one. Id keeps its default of 0.
    WindowParams::BattleResult param;
    param.MissonID = msg.levelid();
    param.IsWin = true;
    param.DDropInfo = msg.dropinfo();
    param.IsShowEffect = true;
    param.BattleType = BattleType::STAGE_LEVEL;
    StateHooks::ShowWindow(kWindowBattleResult, param);
}

void SCBattleHandler::OnSCBattleResult(const msg::SCBattleResult& msg) {
    // Runs for every result, before the refusal and screen checks below can return.
    BattleServerModel::Instance().SetBattleResultBool();
    LastVerdict = ResultVerdict{msg.result(), msg.errorcode()};
    // Must be read before SetBattleResultData, which marks a won level as passed. Asked
    // afterwards, a first win would look like a repeat and leaveBattle would skip its WinMission
    // report.
    const bool wasPassed = BattleHooks::IsPassLevel(static_cast<std::int32_t>(msg.targetid()));
    // Comes before the screen check, so a result that arrives after the player has left still
    // counts.
    SetBattleResultData(msg);
    if (!msg.result()) engine::EngineLog::Error(engine::Format("OnSCBattleResult errorCode : {0}", msg.errorcode()));
    // From here on only windows and screens are at stake, and they move only while the battle
    // screen is the current one.
    if (StateHooks::CurrentScreen() != kScreenBattle) return;
    // A refused result opens no result window: a maze battle returns to the maze with the
    // reconnect flag set, every other kind goes home.
    if (!msg.result()) {
        engine::EngineLog::Error(engine::Format("SCBattleResult msg.errorCode == {0}", msg.errorcode()));
        if (msg.battletype() == BattleType::Maze) {
            BattleHooks::MazeSetIsReconnect(true);
            enterMaze();
        } else {
            enterHome(true);
        }
        return;
    }
    // With the fighting log on, BattleServerModel takes the result over and leaveBattle is not
    // run, so neither its windows nor its reports follow from here.
    if (GameConfigManager::Instance().IsFightingMsgLog) {
        BattleServerModel::Instance().SCBattleResult(msg);
        return;
    }
    leaveBattle(msg, wasPassed);
}

// Called only for an accepted result on the battle screen. Each kind decides for itself whether
// fleeing skips the result window; wasPassed is the pass state from before this result and is used
// by the campaign case alone.
void SCBattleHandler::leaveBattle(const msg::SCBattleResult& msg, bool wasPassed) {
    const bool fled = BattleManager::Instance().isFledBattle;
    const auto target = static_cast<std::int32_t>(msg.targetid());
    switch (msg.battletype()) {
        case BattleType::STAGE_LEVEL: {
            // A fled campaign level shows no result; the player lands on the map of the level's
            // chapter.
            if (fled) {
                if (const auto chapter = BattleHooks::LevelChapter(target))
                    if (haveScreens()) JumpManager::Instance().JumpMapChapter({*chapter});
                return;
            }
            if (msg.win()) {
                // The mission win is reported once per level, on its first pass; later wins only
                // reach the download check below.
                if (!wasPassed) {
                    const auto& level = ::ConfLevelInfo::Get(target);
                    engine::EngineLog::Log(engine::Format("关卡首次胜利:{0} {1}", target, level ? level->winMissionData : 0));
                    if (level) LevelAnalytics::WinMission(*level, BattleManager::Instance().IsGemRevive);
                }
                BattleHooks::CheckStoryResDownload();
            }
            // The window opens outside the local guide battles and also for the last of them; the
            // other guide battles go straight on to the next guide step.
            if (!BattleHooks::IsLocalGuideBattle() || BattleHooks::IsLocalGuideLastBattle())
                StateHooks::ShowWindow(kWindowBattleResult, resultParam(0, msg));
            hideBattleScreen();
            if (StateHooks::IsGuide()) StateHooks::GuideNext();
            return;
        }
        case BattleType::PVP: {
            // In a PvpStage battle the campaign level is in pvpbattleparam, not in targetid.
            // wasPassed was asked for targetid, so it says nothing about this level, and the
            // report goes out on each such win.
            if (msg.win() && msg.pvpbattletype() == BattleHooks::PvpStage) {
                BattleHooks::CheckStoryResDownload();
                const auto levelId = static_cast<std::int32_t>(msg.pvpbattleparam());
                const auto& level = ::ConfLevelInfo::Get(levelId);
                engine::EngineLog::Log(
                    engine::Format("PvpStage win {0} {1}", msg.pvpbattleparam(), level ? level->winMissionData : 0));
                if (level) LevelAnalytics::WinMission(*level, BattleManager::Instance().IsGemRevive);
            }
            // Unlike the campaign case, the battle screen is hidden through UIOneManager before
            // the result window opens. Fleeing is not asked about: a fled PVP battle gets the same
            // window.
            if (UIOneManager::Navigator) UIOneManager::HideScreen(kScreenBattle, true);
            WindowParams::PvpBattleResult param;
            param.targetId = target;
            param.isWin = msg.win();
            param.dDropInfo = msg.dropinfo();
            param.battleType = msg.battletype();
            param.pvpBattleType = msg.pvpbattletype();
            param.pvpBattleParam = msg.pvpbattleparam();
            param.medalChange = msg.medalchange();
            param.IsShowEffect = true;
            StateHooks::ShowWindow(kWindowPvpBattleResult, param);
            return;
        }
        case BattleType::ALLIANCE_TITAN:
            // Fleeing from the titan leads to the map and stores no titan result.
            if (fled) {
                if (haveScreens()) JumpManager::Instance().EnterMapScreen(false, 0, false);
                return;
            }
            if (NetServices::AllianceModelHasLeague()) {
                // The result is stored before its window opens. The home screen is entered last,
                // with false, so that the new window is not hidden with the rest.
                BattleHooks::SetAllianceTitanBattleResult(msg);
                BattleHooks::ShowAllianceTitanHuntResult(kWindowAllianceTitanHuntResult);
                enterHome(false);
            }
            return;
        case BattleType::ALLIANCE_BATTLE:
            // The war map is entered only while the player still has a league; without one the
            // battle ends at home.
            if (NetServices::AllianceModelHasLeague()) {
                if (haveScreens())
                    UIOneManager::ShowScreen(kScreenAllianceWarMap,
                                             WindowParams::AllianceWarMap{BattleHooks::WarBackScreenId(), true});
            } else {
                enterHome(true);
            }
            return;
        case BattleType::QUEST_ACTIVITY_LEVEL: {
            // activitysn names the quest and targetid the level inside it; the two are not
            // interchangeable in the calls below.
            const std::int32_t quest = msg.activitysn();
            // Reported before the quest type is looked at. A level without a config row is not
            // reported, but the exit below still runs.
            if (msg.win()) {
                if (const auto& active = ::ConfActiveInfo::Get(target)) {
                    engine::EngineLog::Log(engine::Format("quest win {0} {1}", target, active->winQuestData));
                    BattleHooks::WinQuestDataCollection(active->winQuestData, reviveFlag());
                }
            }
            const auto type = BattleHooks::QuestMainType(quest);
            // Only types 1 and 3 have a result window here. An unknown quest or another type falls
            // through to the home screen.
            if (type && (*type == kQuestActiveLevel || *type == kQuestSeason)) {
                // A fled level returns to the quest map at the same quest and level, with no
                // result window.
                if (fled) {
                    if (haveScreens()) JumpManager::Instance().Jump(eJumpType::QuestMap, {quest, target, false});
                    return;
                }
                StateHooks::ShowWindow(kWindowBattleResult, resultParam(quest, msg));
                hideBattleScreen();
                return;
            }
            enterHome(true);
            return;
        }
        case BattleType::QUEST_MONTH_RACE: {
            const auto type = BattleHooks::QuestMainType(msg.activitysn());
            // The quest must still be known and be of type 2, or the player goes home without a
            // result window. Fleeing makes no difference here.
            if (type && *type == kQuestMonthRace) {
                WindowParams::MonthRaceResult param;
                param.QuestInfo = msg.activitysn();
                param.LevelId = target;
                param.DropInfo = msg.dropinfo();
                param.enemyDefeated = msg.enemydefeated();
                // The score parts go to the window one by one; their total is worked out and
                // stored in SetBattleResultData.
                param.timeBonus = msg.timebonus();
                param.matchBonus = msg.matchbonus();
                param.healthBonus = msg.healthbonus();
                param.ContinuePenalty = msg.continuepenalty();
                param.IsEffect = true;
                StateHooks::ShowWindow(kWindowMonthRaceResult, param);
                hideBattleScreen();
            } else {
                enterHome(true);
            }
            return;
        }
        case BattleType::Maze:
            // A fled maze battle counts as lost for the team: the all-die mark is set as for a
            // defeat, and both flags are set before the maze screen is entered.
            if (fled) {
                BattleHooks::MazeSetIsReconnect(true);
                BattleHooks::MazeSetAllDie();
                enterMaze();
                return;
            }
            StateHooks::ShowWindow(kWindowMazeBattleResult, resultParam(0, msg));
            // Only a defeat marks the heroes as dead; a win leaves their state alone.
            if (!msg.win()) BattleHooks::MazeSetAllDie();
            hideBattleScreen();
            if (StateHooks::IsGuide()) StateHooks::GuideNext();
            return;
        // An unknown battle kind leaves the screen and windows as they are.
        default:
            return;
    }
}

// Stores what an accepted result changes: the passed level or quest progress for a win and, for a
// month race, the score and its reports whether won or lost. Runs before the screen check in
// OnSCBattleResult, so none of this depends on the battle screen being open.
void SCBattleHandler::SetBattleResultData(const msg::SCBattleResult& msg) {
    if (!msg.result()) return;
    const auto target = static_cast<std::int32_t>(msg.targetid());
    if (msg.win()) {
        // Each kind keeps its level elsewhere: a campaign level in targetid, a PvpStage level in
        // pvpbattleparam, a quest level in activitysn and targetid together. Other kinds store no
        // progress here.
        if (msg.battletype() == BattleType::STAGE_LEVEL) BattleHooks::SetPassLevel(target);
        else if (msg.battletype() == BattleType::PVP && msg.pvpbattletype() == BattleHooks::PvpStage)
            BattleHooks::SetPassLevel(static_cast<std::int32_t>(msg.pvpbattleparam()));
        else if (msg.battletype() == BattleType::QUEST_ACTIVITY_LEVEL || msg.battletype() == BattleType::QUEST_MONTH_RACE)
            BattleHooks::SetQuestInfo(msg.activitysn(), target);
    }
    if (msg.battletype() != BattleType::QUEST_MONTH_RACE) return;
    // A quest that is no longer known stores no score and sends no report.
    if (!BattleHooks::QuestMainType(msg.activitysn())) return;
    // 32-bit and not clamped: a penalty above the bonuses stores a negative score.
    const auto score = static_cast<std::int32_t>(static_cast<std::uint32_t>(msg.timebonus()) + msg.healthbonus() +
                                                 msg.enemydefeated() + msg.matchbonus() - msg.continuepenalty());
    // Time 100, health 50, enemies 30 and match 20 less a penalty of 250 stores -50. The sum runs
    // in unsigned arithmetic, so an overflow wraps instead of being undefined.
    BattleHooks::SetMonthLevelPassScore(msg.activitysn(), target, score);
    // Asked after this run's score is handed over, so the top score in the reports can include it.
    const std::int32_t top = BattleHooks::GetMonthLevelTopScore(msg.activitysn(), target);
    const auto& active = ::ConfActiveInfo::Get(target);
    // Without a config row there are no report ids to send; the score above is already stored.
    if (!active) return;
    const std::int32_t revive = reviveFlag();
    // A win sends two reports, win and victory, and a defeat sends one; all carry the same level,
    // revive flag, score and top score.
    if (msg.win()) {
        engine::EngineLog::Log(engine::Format("month race win {0} {1}", target, active->winQuestData));
        BattleHooks::WinEQuestDataCollection(active->winQuestData, target, revive, score, top);
        engine::EngineLog::Log(engine::Format("month race victory {0} {1}", target, active->victoryQuestData));
        BattleHooks::VictoryEQuestDataCollection(active->victoryQuestData, target, revive, score, top);
    } else {
        engine::EngineLog::Log(engine::Format("month race failed {0} {1}", target, active->failedQuestData));
        BattleHooks::FailedEQuestDataCollection(active->failedQuestData, target, revive, score, top);
    }
}

void SCBattleHandler::OnSCBattleLogInit(const msg::SCBattleLogInit& msg) { BattleHooks::OnSCBattleLogInit(msg); }

void SCBattleHandler::OnSCResurrectBattle(const msg::SCResurrectBattle& msg) {
    if (!msg.result()) {
        engine::EngineLog::Log("SCResurrectBattle----errorCode----" + std::to_string(msg.errorcode()));
        // The offer is closed by now: without the revive the battle ends as lost, not locked.
        BattleManager::Instance().ReviveRefused();
        return;
    }
    // The new battle token is handed over first; then the hidden battle view returns, the result
    // window closes and the heroes revive. A refusal never gets this far.
    BattleServerModel::Instance().OnSCResurrectBattle(msg.battletoken());
    showCurrentScreen();
    StateHooks::HideWindow(kWindowBattleResult);
    BattleHooks::ReviveAllHero();
}

void SCBattleHandler::OnSCBattleLogUpdate(const msg::SCBattleLogUpdate& msg) { BattleHooks::OnSCBattleLogUpdate(msg); }

void SCBattleHandler::OnSCGetBattleLog(const msg::SCGetBattleLog& msg) { BattleHooks::OnSCGetBattleLog(msg); }

void SCBattleHandler::OnSCPvpBattleBoxUpdate(const msg::SCPvpBattleBoxUpdate& msg) {
    BattleHooks::SCPvpBattleBoxUpdate(msg);
}

void SCBattleHandler::OnSCOpenPvpBattleBox(const msg::SCOpenPvpBattleBox& msg) {
    // A reply without drops opens no reward window.
    if (!msg.has_dropinfo()) return;
    WindowParams::ChapterBoxGetReward param;
    param.FromType = 0;  // FROM_PVP_BOX
    param.DDropInfo = msg.dropinfo();
    StateHooks::ShowWindow(kWindowChapterBoxGetReward, param);
}

void SCBattleHandler::OnSCLastbattleTeam(const msg::SCLastbattleTeam& msg) {
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    // Each battle kind has its own last team, so the four values must not be crossed: the stage
    // team feeds the PVE setter and the boss team the titan one.
    teams.SetLastMazeAttackTeamId(msg.lastmazebattleteam());
    teams.SetLastPveAttackTeamId(msg.laststagebattleteam());
    teams.SetLastPvpAttackTeamId(msg.lastpvpbattleteam());
    teams.SetLastTitanAttackTeamId(msg.lastbossbattleteam());
}

void SCBattleHandler::OnSCLeagueBossBattle(const msg::SCLeagueBossBattle& msg) {
    BattleServerModel::Instance().SCLeagueBossBattle(msg);
}
