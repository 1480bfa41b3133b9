/*
 * Holds the client's side of a battle agreed with the server, from the start reply to the
 * delivered result. A start reply stores token, seed, waves and team and builds the result record,
 * then a notification lets the battle begin. During the battle, events, wave ends and log entries
 * are added to that record, and JSON snapshots of it go to a local file through a background
 * worker. At the end the record is sent and sent again on a timer until it is answered or given
 * up. SendBattleDataLocal can deliver the saved file later.
 */
#include "battle/flow/BattleServerModel.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleResultJson.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/DropCounts.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/SCBattleHandler.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfTroops.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/UnsavedFiles.h"
#include "foundation/FileHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/WaitManager.h"
#include "protocol/schema/alliance_war.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
// Used for showing and for hiding, so the buttons close the same window that was opened.
constexpr int kWindowTwiceNotarize = 1114;
// The wait after each send of the result before it is sent again.
constexpr float kResendSeconds = 10.0f;

// Guide battles are neither recorded nor saved: noRecording and BattleDataSwapString both ask
// this.
bool localGuideBattle() { return BattleHooks::IsLocalGuideBattle(); }
// Replaces the file whole with the text; false when the file keeps what it held.
bool writeLocalFile(const std::string& path, const std::string& text);

// A model without its persistent folder would write at the working folder or the root.
bool knowsItsFolder(const std::string& appPath) {
    if (!appPath.empty()) return true;
    engine::EngineLog::Error("BattleLog: no persistent data folder; the battle log is not saved");
    return false;
}
}  // namespace

BattleServerModel::BattleServerModel() : AppPath(engine::Application::persistentDataPath()) {}

// Takes the folder as given instead of asking the application, which is what ResetRun relies on.
BattleServerModel::BattleServerModel(std::string appPath) : AppPath(std::move(appPath)) {}

void BattleServerModel::ResetRun() {
    // The worker and the resend timer are stopped first. The assignment below replaces the timer's
    // handle, and after that a pending resend could no longer be cancelled.
    BattleManager::Instance().StopBackgroundTask();
    OrbexUtil::StopCoroution(_delayCallBattleResultCoroutine);
    // The persistent folder is the application's for its whole run: the model keeps the one it
    // was made with rather than asking for it (and making sure it exists) on every battle.
    std::string appPath = std::move(AppPath);
    *this = BattleServerModel(std::move(appPath));
}

// ---------------------------------------------------------------- start replies

bool BattleServerModel::refusedAsDuplicate() const {
    // A second start reply would overwrite the token, seed and waves of the battle being played,
    // so it is refused before anything is stored.
    if (!BattleManager::Instance().IsInBattle) return false;
    engine::EngineLog::Error("重复发送消息。已经在战斗中");
    return true;
}

// First step of an accepted start reply. It has to come before newRecord, which copies the seed
// from the member, and before the waves are filled in, since it empties their map.
void BattleServerModel::storeCommon(const std::string& token, std::int32_t teamId, std::int32_t replySeed,
                                    bool replyHasFamily) {
    battleToken = token;
    curBattleTeamId = teamId;
    seed = replySeed;
    hasFamily_ = replyHasFamily;
    // Starts the battle's random draws from the seed in the reply.
    RandomBattle::InitRandomSeed(static_cast<std::int64_t>(replySeed));
    BattleRoundDic.clear();
    // These are pointers into the previous record's heroes, which newRecord is about to clear or
    // let go.
    BattleHeroResult.clear();
}

void BattleServerModel::takeRounds(const google::protobuf::RepeatedPtrField<msg::DBattleRoundInfo>& rounds) {
    // A repeated wave number keeps its first entry.
    for (const auto& round : rounds) BattleRoundDic.emplace(round.wave(), round);
}

template <class Info>
void BattleServerModel::takeDrops(const Info& info) {
    // Boxes, materials, food and iron are counted by DropCounts; the recruit reward is taken from
    // the reply as it stands.
    const DropCounts drops = DropCounts::Of(info);
    TotalBoxNum = drops.boxes;
    TotalMaterialNum = drops.materials;
    DropFoodNum = drops.food;
    DropIronNum = drops.iron;
    DropRNum = info.recruitreward();
    DropFoodAndIron = 0;
}

template <class Info>
void BattleServerModel::copyRewards(const Info& info) {
    // Needs the record to exist already, so newRecord must have run.
    msg::DBattleResult& r = *dBattleResult;
    r.set_levelid(info.levelid());
    r.set_itemamount(info.itemamount());
    r.set_item1amount(info.item1amount());
    r.set_item2amount(info.item2amount());
    r.set_heroamount(info.heroamount());
    r.set_foodreward(info.foodreward());
    r.set_ironreward(info.ironreward());
    r.set_recruitreward(info.recruitreward());
    r.set_diamondreward(info.diamondreward());
    r.set_expreward(info.expreward());
}

// Starts the record with battle type, token and seed. The push flag decides whether appendLog
// keeps anything during this battle.
void BattleServerModel::newRecord(std::int32_t battleType, const std::string& token, bool logPush) {
    // A record nobody else holds is cleared for the next battle rather than made anew: its lists keep
    // their entries' room, so a battle like the last one records its events without allocating.
    if (dBattleResult && dBattleResult.use_count() == 1) dBattleResult->Clear();
    else dBattleResult = std::make_shared<msg::DBattleResult>();
    dBattleResult->set_battletype(battleType);
    dBattleResult->set_token(token);
    dBattleResult->set_seed(seed);
    _isBattleLogPush = logPush;
}

// Adds one entry per wave in the order of the reply. appendEvent and UpdateBattleWaveEnd find an
// entry by its place, so the first entry must be wave 1.
void BattleServerModel::addWaveEntries(const google::protobuf::RepeatedPtrField<msg::DBattleRoundInfo>& rounds) {
    const bool summaries = GameConfigManager::Instance().IsFightingMsg;
    for (const auto& round : rounds) {
        msg::DBattleResultWave* entry = dBattleResult->add_waves();
        entry->set_wave(round.wave());
        entry->set_arraysn(round.arraysn());
        // A wave the battle never reaches keeps this 0; a wave that ends writes its own time.
        entry->set_usetime(0);
        // Outside the message test mode the monsters are filled in when the wave ends. In that
        // mode the result is sent straight from the start reply, so they are prepared here.
        if (!summaries) continue;
        entry->set_usetime(GetCurWaveEndTime());
        for (int i = 0; i < round.monsters_size(); ++i) {
            const auto& monster = round.monsters(i);
            const auto& row = ::ConfMonster::Get(monster.sn());
            // A monster without a config row is still listed, with 0 hp.
            const std::int32_t hp = row ? row->hp : 0;
            msg::DBattleResultMonster* m = entry->add_monsters();
            m->set_monstertype(1);
            m->set_id(monster.sn());
            m->set_skilllevel(1);
            // Positions count from 1, in the order of the reply.
            m->set_position(i + 1);
            m->set_starthp(hp);
            // Start and end hp are equal because no blow has been struck yet.
            m->set_endhp(hp);
            m->set_totalhurt(0);
            m->set_remainround(monster.roundremain());
        }
    }
}

// The stage and maze replies carry the same fields, and so do the quest and month-race ones.
template <class Reply>
void BattleServerModel::startLevel(const Reply& msg, std::int32_t battleType) {
    // The order matters: storeCommon empties the wave map before takeRounds fills it and sets the
    // seed before newRecord reads it. The rewards, wave entries and team are written into the
    // record, so they come after newRecord.
    storeCommon(msg.battletoken(), msg.teamid(), msg.seed(), msg.hasfamily());
    takeRounds(msg.info().roundinfo());
    takeDrops(msg.info());
    newRecord(battleType, msg.battletoken(), msg.battlelogpush());
    dBattleResult->set_serverseed(msg.serverseed());
    copyRewards(msg.info());
    addWaveEntries(msg.info().roundinfo());
    // Null stands for a reply without a team, and the team is then taken from the local team
    // editor.
    InitBattleResultStart(msg.has_battleteam() ? &msg.battleteam() : nullptr);
}

void BattleServerModel::SCStageLevelBattle(const msg::SCStageLevelBattle& msg) {
    if (refusedAsDuplicate()) return;
    if (!msg.has_info()) {
        engine::EngineLog::Warning("SCStageLevelBattle without its battle record: no battle started");
        return;
    }
    const std::int32_t levelId = msg.info().levelid();
    if (const auto& level = ::ConfLevelInfo::Get(levelId)) {
        // Entering is reported for a level not passed yet, attacking on each accepted start.
        if (!BattleHooks::IsPassLevel(levelId)) LevelAnalytics::EnterMission(*level);
        LevelAnalytics::AttackMission(*level);
    }
    dStageLevelBattle = msg.info();
    m_IsFrist = msg.isfirst();
    startLevel(msg, BattleType::pve);
    // Sent last, because listeners run at once and find the record, the waves and the team
    // complete.
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_BEFORE_BATTLEUT");
    // In the message test mode the battle is reported as completed and won right away, with a
    // highest combo of 1, without being played.
    if (GameConfigManager::Instance().IsFightingMsg) SendBattleResultEnd(true, true, 1, 0);
}

void BattleServerModel::SCStageLevelBattle1(const msg::SCMazeMove& msg) {
    if (refusedAsDuplicate()) return;
    if (!msg.has_info()) {
        engine::EngineLog::Warning("SCMazeMove without its battle record: no battle started");
        return;
    }
    // A maze battle is kept in the same member as a stage battle and follows the same path, but
    // without the level analytics.
    dStageLevelBattle = msg.info();
    m_IsFrist = msg.isfirst();
    startLevel(msg, BattleType::maze);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_BEFORE_BATTLEUT");
    if (GameConfigManager::Instance().IsFightingMsg) SendBattleResultEnd(true, true, 1, 0);
}

void BattleServerModel::SCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle& msg) {
    // A refusal from the server ends here without a message.
    if (refusedAsDuplicate() || !msg.result()) return;
    dStageLevelActivityBattle = msg.info();
    startLevel(msg, BattleType::quest);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_QUEST_BATTLE", dBattleResult);
}

void BattleServerModel::SCMonthBattle(const msg::SCMonthBattle& msg) {
    if (refusedAsDuplicate() || !msg.result()) return;
    // Shares its member with the quest battles. The battle type tells them apart later: SetHerosHp
    // and SetTotalUseTime act on month races.
    dStageLevelActivityBattle = msg.info();
    startLevel(msg, BattleType::monthRace);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_BATTLE_READY", dBattleResult);
}

void BattleServerModel::SCPvpBattle(const msg::SCPvpBattle& msg) {
    if (refusedAsDuplicate()) return;
    const std::int32_t code = msg.errorcode();
    // Both codes lead to the same window with a single button.
    if (code == 1 || code == 2) {
        Window_TwiceNotarizeScript::Param param;
        param.TitleID = NetServices::GetLanguageText("raid_pleyer_error_title_001");
        param.InfoID = NetServices::GetLanguageText("raid_pleyer_error_desc_002");
        param.OKID = "UI_Window_HeroLevelUpResult_04";
        param.OpenType = OpenTwiceNotarizeType::OneOK;
        // Confirming and closing do the same, so whichever way the player leaves the window, the
        // re-roll is requested.
        param.OK = param.CloseAc = [] {
            StateHooks::HideWindow(kWindowTwiceNotarize);
            NotificationManager::Instance().Notify("ApplicationCMD_PVP_RE_ROLL");
        };
        StateHooks::ShowWindow(kWindowTwiceNotarize, param);
        return;
    }
    // Any other refusal starts nothing: the server has no battle under that reply.
    if (code != 0) {
        engine::EngineLog::Error(engine::Format("SCPvpBattle errorCode: {0}", code));
        NetServices::Tips().ShowErrorTip("common_error_tips", 0.0f, true, 1.0f);
        return;
    }
    // Analytics for raids that belong to a stage. Each report is sent just if the level row has a
    // positive value for it.
    if (BattleHooks::PvpBattleType() == BattleHooks::PvpStage) {
        const std::int32_t levelId = BattleHooks::CurLevelId();
        if (const auto& level = levelId != 0 ? ::ConfLevelInfo::Get(levelId) : ::ConfLevelInfo::RowPtr()) {
            if (!BattleHooks::IsPassLevel(levelId) && level->enterMissionData > 0) {
                engine::EngineLog::Log(engine::Format("PvpStage enter mission {0} {1}", levelId, level->enterMissionData));
                LevelAnalytics::EnterMission(*level, true);
            }
            if (level->attackMissionData > 0) {
                engine::EngineLog::Log(engine::Format("PvpStage attack mission {0} {1}", levelId, level->attackMissionData));
                LevelAnalytics::AttackMission(*level, true);
            }
        }
    }
    storeCommon(msg.battletoken(), msg.teamid(), msg.seed(), msg.hasfamily());
    BattleHooks::SetRebattleAmount(msg.rebattleamount());
    newRecord(BattleType::pvp, msg.battletoken(), msg.battlelogpush());
    // No wave list is taken from this reply, so a single entry is made by hand. Without it
    // appendEvent would find no entry for wave 1 and leave the events out.
    msg::DBattleResultWave* wave = dBattleResult->add_waves();
    wave->set_wave(1);
    wave->set_arraysn(201);
    // The cast gives null when there is no match info or it is of another type; the opponent then
    // stays unset.
    if (const auto* opponent = dynamic_cast<const msg::DMatchInfo*>(BattleHooks::PvpMatchInfo()))
        *dBattleResult->mutable_opponentinfo() = *opponent;
    dBattleResult->set_pvpbattletype(BattleHooks::PvpBattleType());
    // The raid's 64-bit parameter travels as its low 32 bits, sign-extended.
    dBattleResult->set_pvpbattleparam(static_cast<std::int64_t>(Low32(BattleHooks::PvpBattleParam())));
    InitBattleResultStart(msg.has_battleteam() ? &msg.battleteam() : nullptr);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_BeforePvpBattleUt");
    if (GameConfigManager::Instance().IsFightingMsg) SendBattleResultEnd(true, true, 1, 0);
}

void BattleServerModel::SCLeagueWarBattle(const msg::SCLeagueWarBattle& msg) {
    if (refusedAsDuplicate()) return;
    if (!msg.result()) {
        // This refusal has its own tip, which needs the member's name. Without a name no tip is
        // shown, and the general one below is skipped either way.
        if (msg.errorcode() == 13) {
            if (const auto name = BattleHooks::CurAtkWarMemberName())
                NetServices::Tips().ShowErrorTip(engine::Format(NetServices::GetLanguageText("alliance_war_diff_version_tips"), *name),
                                                 0.0f, false, 1.0f);
            return;
        }
        engine::EngineLog::Error(engine::Format("SCLeagueWarBattle errorCode: {0}", msg.errorcode()));
        NetServices::Tips().ShowErrorTip("alliance_war_attack_error_004", 0.0f, true, 1.0f);
        return;
    }
    // The team id is passed back to itself: it keeps the value it had before the reply.
    storeCommon(msg.battletoken(), curBattleTeamId, msg.seed(), msg.hasfamily());
    newRecord(BattleType::allianceWar, msg.battletoken(), msg.battlelogpush());
    msg::DBattleResultWave* wave = dBattleResult->add_waves();
    wave->set_wave(1);
    wave->set_arraysn(201);
    // The opponent comes with the reply here, whereas the raid takes it from the match info.
    if (msg.has_opponentinfo()) *dBattleResult->mutable_opponentinfo() = msg.opponentinfo();
    InitBattleResultStart(msg.has_battleteam() ? &msg.battleteam() : nullptr);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_BATTLE_READY", dBattleResult);
}

void BattleServerModel::SCLeagueBossBattle(const msg::SCLeagueBossBattle& msg) {
    if (refusedAsDuplicate()) return;
    if (!msg.result()) {
        // TitanError1 ... TitanError4 of the alliance's error tips are 8 to 11.
        if (msg.errorcode() >= 1 && msg.errorcode() <= 4) BattleHooks::ShowAllianceErrorTip(msg.errorcode() + 7);
        return;
    }
    storeCommon(msg.battletoken(), msg.teamid(), msg.seed(), msg.hasfamily());
    // Reads the id that storeCommon has just set, so it cannot move above that call.
    EditTeamNewModel::Instance().SetLastTitanAttackTeamId(curBattleTeamId);
    // Fallbacks for a titan or level row that cannot be found: the battle starts with this
    // formation and boss number 0.
    std::int32_t formation = 1011;
    std::int32_t bossSn = 0;
    if (const auto titan = BattleHooks::GetAllianceTitanInfo(msg.bossid())) {
        m_TitanBattlefield = titan->Battlefield;
        m_TitanLevelId = titan->LevelId;
        if (titan->ConfLevelData) {
            formation = titan->ConfLevelData->endArray;
            bossSn = titan->ConfLevelData->boss1;
        }
    }
    // The single wave is put together on the client from the titan's level row, so that
    // GetBattleRoundInfo can answer for wave 1 as in a stage battle.
    msg::DBattleRoundInfo round;
    round.set_wave(1);
    round.set_arraysn(formation);
    msg::DBattleMonster* boss = round.add_monsters();
    boss->set_sn(bossSn);
    boss->set_roundremain(1);
    BattleRoundDic.emplace(1, round);
    newRecord(BattleType::boss, msg.battletoken(), msg.battlelogpush());
    msg::DBattleResultWave* wave = dBattleResult->add_waves();
    wave->set_wave(1);
    wave->set_arraysn(formation);
    dBattleResult->set_bosstime(msg.bosstime());
    dBattleResult->set_bossid(msg.bossid());
    // The starting point for the damage that SetBossHp works out.
    dBattleResult->set_bossstarthp(msg.bosshp());
    InitBattleResultStart(msg.has_battleteam() ? &msg.battleteam() : nullptr);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_BOSS_BATTLE");
}

// The new token goes into the model, the record and then the file. SendBattleDataLocal compares
// the saved token with the one it is given, so the file must not keep the old one.
void BattleServerModel::OnSCResurrectBattle(const std::string& token) {
    battleToken = token;
    if (dBattleResult) dBattleResult->set_token(token);
    BattleDataSwapString();
}

void BattleServerModel::InitBattleResultStart(const msg::DBattleTeam* battleTeam) {
    // The resend counter begins anew for this battle.
    _sendResultTime = 0;
    _isSendResult = false;
    // Used entries are emptied and moved to the spare list, from which appendLog takes them again
    // with their memory. The swap brings the former spares into the live list, so that one is
    // cleared too.
    for (msg::DBattleResultLog& entry : _battleResultLogList) entry.Clear();
    spareLogs_.swap(_battleResultLogList);
    _battleResultLogList.clear();
    spareNext_ = 0;
    // Until the result is handed over, log entries stay in the list and do not go into the record.
    logHandedOver_ = false;
    if (battleTeam) {
        BattleTeamModel& team = BattleTeamModel::Instance();
        team.Init(*battleTeam);
        for (const auto& hero : team.HeroList(curBattleTeamId)) {
            const msg::DBattleHero& h = *hero->Dhero;
            msg::DBattleResultHero* entry = dBattleResult->add_heros();
            entry->set_id(h.id());
            entry->set_sn(h.sn());
            entry->set_skilllevel(h.skilllevel());
            entry->set_rank(h.rank());
            entry->set_soldiersn(h.soldiersn());
            entry->set_level(h.level());
            entry->set_position(h.position());
            entry->set_soldierlevel(h.soldierlevel());
            // Pointers to entries of a protobuf message list stay valid while more entries are
            // added. They hold until the record is cleared, and storeCommon empties this map
            // before that.
            BattleHeroResult.emplace(h.id(), entry);
        }
        for (const auto& item : team.ItemList(curBattleTeamId)) {
            msg::DBattleResultItem* entry = dBattleResult->add_items();
            entry->set_sn(item->sn());
            entry->set_amount(item->count());
        }
        return;
    }
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    const auto heroes = teams.GetTeamHeroList(curBattleTeamId);
    const auto troops = teams.GetTeamTroopList(curBattleTeamId);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto& hero = heroes[i];
        // An empty slot adds no entry but still counts: heroes in the first and third slot get
        // positions 1 and 3.
        if (!hero) continue;
        // The troop list may be shorter than the hero list; a hero without a troop is recorded
        // with troop number and level 0.
        const TroopData* troop = i < troops.size() ? troops[i].get() : nullptr;
        msg::DBattleResultHero* entry = dBattleResult->add_heros();
        entry->set_id(hero->ID);
        entry->set_sn(hero->ConfHero ? hero->ConfHero->sn : 0);
        entry->set_skilllevel(hero->Dhero.skilllevel());
        entry->set_rank(hero->Dhero.rank());
        entry->set_soldiersn(troop && troop->ConfTroops ? troop->ConfTroops->sn : 0);
        entry->set_level(hero->HeroLevel);
        // The slot of the edited team, as the battle team built from it numbers its heroes.
        entry->set_position(static_cast<std::int32_t>(i) + 1);
        entry->set_soldierlevel(troop ? troop->Level : 0);
        // The end hp starts at the hero's present hp, so it is filled even if nothing updates it
        // later.
        entry->set_endhp(hero->Hp);
        BattleHeroResult.emplace(hero->ID, entry);
    }
    for (const auto& item : teams.GetTeamItemList(curBattleTeamId)) {
        if (!item) continue;
        msg::DBattleResultItem* entry = dBattleResult->add_items();
        entry->set_sn(item->ID);
        entry->set_amount(item->Num);
    }
}

void BattleServerModel::UseBattleEnergy() {
    // Without a token there is no battle to charge for, and nothing is sent or saved.
    if (battleToken.empty()) return;
    msg::CSUseBattleEnergy request;
    request.set_token(battleToken);
    Functions::Net::Send(request, true);
    BattleDataSwapString();
}

// The pointer leads into the wave map and goes stale when the next start reply clears it. Null
// means the wave is missing, and callers have to check for it.
const msg::DBattleRoundInfo* BattleServerModel::GetBattleRoundInfo(std::int32_t wave) const {
    const auto it = BattleRoundDic.find(wave);
    if (it != BattleRoundDic.end()) return &it->second;
    engine::EngineLog::Error(engine::Format("GetBattleRoundInfo: the start reply has no wave {0}", wave));
    return nullptr;
}

void BattleServerModel::SetBattleStartTime() { battleStartTime = engine::Time::time(); }

namespace {
// A clock's reading in whole units: a client that has run for weeks reads the largest count, not
// a wrapped or undefined one.
std::int32_t wholeUnits(float v) {
    // NaN fails every comparison, so without this test it would reach the cast, whose result would
    // be undefined.
    if (std::isnan(v)) return 0;
    // The limit is 2 to the power 31, which a float holds exactly. The largest int32 is one less
    // and would be rounded up to it, so the test uses >= on this value.
    if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    // Drops the fraction: 12.9 becomes 12.
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t BattleServerModel::GetCurBattleTime() const {
    // In milliseconds: 1.5 seconds after the start this is 1500.
    return wholeUnits((engine::Time::time() - battleStartTime) * 1000.0f);
}

void BattleServerModel::SetWaveStartTime() { waveStartTime = engine::Time::time(); }

std::int32_t BattleServerModel::GetCurWaveEndTime() const {
    // In whole seconds, unlike the battle time: a wave of 12.9 seconds counts as 12.
    return wholeUnits(engine::Time::time() - waveStartTime);
}

// ---------------------------------------------------------------- the battle log

bool BattleServerModel::noRecording() const {
    // Fight tests and guide battles leave no log, events or wave results.
    return GameConfigManager::Instance().FightPveTest || localGuideBattle();
}

// Both overloads pass a pointer and a count on to appendLog, so a braced list at the call needs no
// vector.
void BattleServerModel::SetBattleResultLog(BattleLogType logType, std::initializer_list<std::int32_t> value) {
    appendLog(logType, value.begin(), value.size());
}

void BattleServerModel::SetBattleResultLog(BattleLogType logType, const std::vector<std::int32_t>& value) {
    appendLog(logType, value.data(), value.size());
}

void BattleServerModel::appendLog(BattleLogType logType, const std::int32_t* value, std::size_t count) {
    // The detailed log is kept just when the start reply asked for it.
    if (!_isBattleLogPush || noRecording()) return;
    // Cleared entries of the previous battle are used up first, and new ones are made once they
    // run out. The index moves on with each, so a moved-out entry is not taken twice.
    msg::DBattleResultLog& entry = spareNext_ < spareLogs_.size()
                                       ? _battleResultLogList.emplace_back(std::move(spareLogs_[spareNext_++]))
                                       : _battleResultLogList.emplace_back();
    entry.set_logtype(static_cast<std::int32_t>(logType));
    entry.mutable_params()->Add(value, value + count);
    // After the end the record shares the list: a late entry goes out with the next re-send.
    if (logHandedOver_ && dBattleResult) *dBattleResult->add_battlelog() = entry;
}

void BattleServerModel::SetBattleResultEvent(BattleEventType type, const std::vector<std::int32_t>& params) {
    appendEvent(type, params.data(), params.size());
}

void BattleServerModel::SetBattleResultEvent(BattleEventType type, std::initializer_list<std::int32_t> params) {
    appendEvent(type, params.begin(), params.size());
}

void BattleServerModel::appendEvent(BattleEventType type, const std::int32_t* params, std::size_t count) {
    if (noRecording() || !dBattleResult) return;
    // Waves count from 1 and entries from 0: wave 1 goes to entry 0. A wave without an entry, such
    // as 0 before the first one, is logged and its event dropped.
    const std::int32_t index = BattleHooks::CurWave() - 1;
    if (index < 0 || index >= dBattleResult->waves_size()) {
        engine::EngineLog::Warning(engine::Format("SetBattleResultEvent: no wave entry {0}; event {1} left out",
                                                  index + 1, static_cast<int>(type)));
        return;
    }
    msg::DBattleResultWave* wave = dBattleResult->mutable_waves(index);
    const bool test = GameConfigManager::Instance().IsFightingMsg;
    msg::DBattleResultEvent* event = wave->add_events();
    // The new event is already in the list when it is counted, so the first one gets round 1, the
    // second round 2. The test mode puts 1 for each.
    event->set_round(test ? 1 : wave->events_size());
    event->set_eventtype(static_cast<std::int32_t>(type));
    event->set_eventtime(GetCurBattleTime());
    event->mutable_params()->Assign(params, params + count);
    // In the test mode the event is also sent on its own at once, without waiting for the result.
    if (test) {
        msg::CSBattleResultEventTest request;
        *request.mutable_events() = *event;
        Functions::Net::Send(request, true);
    }
    BattlePingManager::Instance().SendBattlePing();
}

void BattleServerModel::UpdateBattleWaveEnd(std::int32_t wave) {
    // Wave numbers count from 1, so 0 or less names no entry and is ignored.
    if (noRecording() || wave <= 0 || !dBattleResult) return;
    if (wave > dBattleResult->waves_size()) {
        engine::EngineLog::Warning(engine::Format("UpdateBattleWaveEnd: no wave entry {0}", wave));
        return;
    }
    msg::DBattleResultWave* entry = dBattleResult->mutable_waves(wave - 1);
    entry->set_usetime(GetCurWaveEndTime());
    // Emptied first, so ending the same wave twice, or a list prepared by addWaveEntries, does not
    // leave monsters doubled.
    entry->clear_monsters();
    for (const auto& enemy : BattleHooks::AllEnemies()) {
        msg::DBattleResultMonster* m = entry->add_monsters();
        m->set_monstertype(1);
        m->set_id(enemy.sn);
        m->set_skillid(enemy.skillId);
        m->set_skilllevel(enemy.skillLevel);
        m->set_position(enemy.position);
        m->set_starthp(Low32(enemy.maxHp));
        m->set_endhp(Low32(enemy.hp));
        m->set_totalhurt(0);
        m->set_remainround(enemy.oldRound);
        // Passes the hp uncut, while the entry above gets it through Low32. It has no effect
        // outside boss battles.
        SetBossHp(enemy.hp);
    }
    SetHerosHp();
    // Saved after monsters and heroes are updated, so the snapshot shows the finished wave.
    BattleDataSwapString();
}

void BattleServerModel::SetBossHp(std::int64_t hp) {
    if (!dBattleResult || dBattleResult->battletype() != BattleType::boss) return;
    dBattleResult->set_bossendhp(hp);
    // Damage is the hp lost since the start reply: from 1000 down to 400 gives 600. It is worked
    // out anew from both values on each call, so repeated calls do not add up.
    dBattleResult->set_bossdamage(Low32(dBattleResult->bossstarthp() - dBattleResult->bossendhp()));
    BattleDataSwapString();
}

// Month races write the heroes' present hp into the record, an alliance war saves the record as it
// is, and other battle types do nothing.
void BattleServerModel::SetHerosHp() {
    if (!dBattleResult) return;
    if (dBattleResult->battletype() == BattleType::monthRace) {
        for (const auto& hero : BattleHooks::HeroHps()) {
            // A hero that was not in the team at the start has no entry and is passed over.
            const auto it = BattleHeroResult.find(hero.id);
            if (it != BattleHeroResult.end()) it->second->set_endhp(Low32(hero.hp));
        }
    } else if (dBattleResult->battletype() == BattleType::allianceWar) {
        BattleDataSwapString();
    }
}

void BattleServerModel::SetTotalUseTime(std::int32_t ms) {
    // Other battle types leave the field unset.
    if (dBattleResult && dBattleResult->battletype() == BattleType::monthRace) dBattleResult->set_totalusetime(ms);
}

// ---------------------------------------------------------------- the result exchange

void BattleServerModel::SendBattleResultEnd(bool isComplete, bool isWin, std::int32_t highestCombo,
                                            std::int32_t CurActiveSn) {
    // Early guide battles have no result to deliver: the guide moves to its next step. From id
    // 60005 on, a guide battle goes through the normal sending below.
    if (localGuideBattle() && BattleHooks::GuideId() < 60005) {
        StateHooks::GuideNext();
        return;
    }
    if (!dBattleResult) {
        engine::EngineLog::Error("SendBattleResultEnd without a battle");
        return;
    }
    dBattleResult->set_iscomplete(isComplete);
    dBattleResult->set_iswin(isWin);
    dBattleResult->set_usetime(GetCurBattleTime());
    dBattleResult->set_highestcombo(highestCombo);
    dBattleResult->set_activitysn(CurActiveSn);
    // Assign replaces the record's log, so ending the battle twice does not double the entries.
    dBattleResult->mutable_battlelog()->Assign(_battleResultLogList.begin(), _battleResultLogList.end());
    // From here on appendLog also writes into the record, because the list has already been
    // copied.
    logHandedOver_ = true;
    if (GameConfigManager::Instance().IsFightingMsg) {
        // The test mode uses its own request and starts no resend timer.
        msg::CSBattleResultTest request;
        *request.mutable_result() = *dBattleResult;
        Functions::Net::Send(request, true);
    } else {
        SendBattleResult();
    }
    // Saved once more with the final flags, so the file holds the result that was sent and can be
    // delivered later.
    BattleDataSwapString();
}

void BattleServerModel::sendResultRequest() {
    msg::CSBattleResult request;
    *request.mutable_result() = *dBattleResult;
    Functions::Net::Send(request, true);
}

void BattleServerModel::SendBattleResult() {
    if (!dBattleResult) return;
    // The timer's callback gives up when this is false, so it marks the result as still awaiting
    // its answer.
    _isSendResult = true;
    // An earlier verdict is dropped before sending, so it cannot be taken for the answer to this
    // request.
    SCBattleHandler::LastVerdict.reset();
    sendResultRequest();
    // A timer that is still running is stopped first; otherwise two resend chains would run side
    // by side and use up the attempts twice as fast.
    OrbexUtil::StopCoroution(_delayCallBattleResultCoroutine);
    _delayCallBattleResultCoroutine =
        OrbexUtil::SetTimeOut(kResendSeconds, [this] { DelayCallBattleResult(); });
    // Counts the sends; DelayCallBattleResult gives up once the count is 3.
    _sendResultTime += 1;
}

void BattleServerModel::DelayCallBattleResult() {
    // An answered result or a battle already left ends the chain without a new timer.
    if (!_isSendResult || !BattleManager::Instance().IsInBattle) return;
    // The first send makes the count 1, the callbacks after 10 and 20 seconds send again and make
    // it 2 and 3, and the one after 30 seconds gives up. The battle is then released so that a
    // later start reply is not refused as a duplicate.
    if (_sendResultTime >= 3) {
        BattleManager::Instance().IsInBattle = false;
        // The record and its file stay: the server may still ask for them after a reconnect.
        engine::EngineLog::Error("csBattleResult unanswered: the battle is released");
        NetServices::Tips().ShowErrorTip("battle_result_timeout_tips", 0.0f, true, 1.0f);
        return;
    }
    engine::EngineLog::Error(engine::Format("csBattleResult time out : {0}", _sendResultTime));
    _delayCallBattleResultCoroutine =
        OrbexUtil::SetTimeOut(kResendSeconds, [this] { DelayCallBattleResult(); });
    sendResultRequest();
    _sendResultTime += 1;
}

// Ends the exchange: flag, counter and timer are reset together, so no further resend follows and
// the next send starts with its full number of attempts.
void BattleServerModel::SetBattleResultBool() {
    _sendResultTime = 0;
    _isSendResult = false;
    OrbexUtil::StopCoroution(_delayCallBattleResultCoroutine);
    _delayCallBattleResultCoroutine = {};
}

// Hands the result on to its listeners; the resend state is not touched here.
void BattleServerModel::SCBattleResult(const msg::SCBattleResult& msg) {
    NotificationManager::Instance().Notify("ApplicationCMD_BATTLE_RESULT_SHOW", msg.result());
}

void BattleServerModel::IsSocketconnect() {
    // Asks again after 5 frames until the connection is up, then sends the result with a fresh
    // timer.
    auto* net = Game::BackendCommunication::Game::NetManager::GetInstance();
    if (net && net->IsConnected) SendBattleResult();
    else OrbexUtil::SetFrameOut(5, [this] { IsSocketconnect(); });
}

// ---------------------------------------------------------------- the local file

std::string BattleServerModel::LocalFilePath() const { return engine::Format("{0}/{1}", AppPath, LocalFileName); }

void BattleServerModel::BattleDataSwapString() {
    if (localGuideBattle() || !dBattleResult) return;
    // The worker does the writing; without one there is no snapshot, and battleResultStr keeps its
    // last text.
    BackgroundTasks* worker = BattleManager::Instance().GetBackgroundTask();
    if (!worker) return;
    if (!knowsItsFolder(AppPath)) return;
    // The snapshot is taken here, on the main thread, so the worker never reads a record that
    // the battle is changing.
    std::string text = BattleResultJson::Write(*dBattleResult);
    // Copied before the text is moved into the task below. It holds the latest snapshot handed to
    // the worker, whether or not the write succeeds.
    battleResultStr = text;
    // The worker holds the text and the file it goes to: it reads nothing of the model, which the
    // main thread may reset meanwhile.
    worker->Add([path = LocalFilePath(), text = std::move(text)] { writeLocalFile(path, text); });
}

void BattleServerModel::SaveBattleDataLocal(const std::string& text) {
    if (!knowsItsFolder(AppPath)) return;
    // Writes on the calling thread, so the outcome is known and the text is remembered just after
    // a successful write.
    if (writeLocalFile(LocalFilePath(), text)) battleResultStr = text;
}

namespace {
bool writeLocalFile(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path target = path;
    // The temporary file lies beside the target, in the same folder, so that the rename does not
    // have to cross file systems.
    const fs::path temp = target.string() + ".tmp";
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, opening the file fails and is
    // reported.
    fs::create_directories(target.parent_path(), ec);
    // A write that fails leaves the old record and no part of the new one. A battle saves its log
    // at every wave and again at its end: a disk that refuses one save refuses the next, so the run
    // says it once and names the log among what it leaves unsaved.
    const auto fail = [&](const std::string& what, const std::string& why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (engine::UnsavedFiles::Add(target.string(), why)) engine::EngineLog::Error("BattleLog: " + what + ": " + why);
        return false;
    };
    {
        // The stream lives in its own block and is closed before the rename, since some platforms
        // refuse to rename an open file. Binary mode keeps the line ends as they are.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot open " + temp.string(), std::strerror(errno));
        // Access is narrowed to the owner while the file is still empty, before the record goes
        // in.
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        // Cleared so that an error left by an earlier call is not reported as the cause of this
        // write failing.
        errno = 0;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out the buffered bytes, so a full disk shows up in the stream's state here,
        // before the old file is replaced.
        out.flush();
        if (!out) {
            // Kept before closing, which may change errno. The file is closed before fail removes
            // it.
            const int error = errno;
            out.close();
            return fail("cannot write " + temp.string(), error != 0 ? std::strerror(error) : "the write failed");
        }
    }
    // The rename replaces the old file whole: a reader sees the old record or the new one.
    fs::rename(temp, target, ec);
    if (ec) return fail("cannot replace " + target.string(), ec.message());
    // A save that succeeds takes the log off the list of unsaved files again.
    engine::UnsavedFiles::Remove(target.string());
    return true;
}
}  // namespace

std::string BattleServerModel::MaskToken(const std::string& token) {
    // For log lines: the first four characters and the length, so "abcdefgh" is shown as
    // "abcd…(8)".
    return engine::Format("{0}…({1})", token.substr(0, 4), token.size());
}

void BattleServerModel::SendBattleDataLocal(const std::string& token) {
    const auto bytes = AppPersistentDataPathFileHelper::GetLocalFile(LocalFileName);
    // No saved file means there is nothing to deliver.
    if (!bytes) return;
    const auto saved = BattleResultJson::Read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!saved) {
        engine::EngineLog::Warning("SendBattleDataLocal: the local battle log does not read back; skipped");
        return;
    }
    // The file is sent just if it belongs to the battle asked for; a token of "-1" accepts
    // whichever battle was saved.
    if (saved->token() != token && token != "-1") {
        engine::EngineLog::Warning(
            engine::Format("SendBattleDataLocal ：{0},{1}", MaskToken(saved->token()), MaskToken(token)));
        return;
    }
    bool anyEvent = false;
    for (const auto& wave : saved->waves()) anyEvent = anyEvent || wave.events_size() > 0;
    // A saved battle with at least one event was really played, so its energy use is reported
    // ahead of the result. One without events sends the result alone.
    if (!saved->token().empty() && anyEvent) {
        msg::CSUseBattleEnergy energy;
        energy.set_token(saved->token());
        Functions::Net::Send(energy, true);
    }
    // Sends the record read from the file, not the one in memory, and starts no resend timer.
    msg::CSBattleResult request;
    *request.mutable_result() = *saved;
    Functions::Net::Send(request, true);
}
