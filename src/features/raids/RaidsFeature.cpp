/*
 * Connects the raids code to the rest of the client at start. Other layers call hooks, and the
 * lambdas installed here answer from the model singletons at the moment of the call, so they keep
 * no state of their own. Incoming messages arrive as base protobuf references and are cast to
 * their concrete type before a model sees them. The window classes are registered by name, and the
 * tour stops open those windows with parameters taken from the current match and battle log.
 */
#include "features/alliance/AllianceModel.h"
#include "features/raids/RaidsFeature.h"

#include <any>
#include <string>

#include "battle/flow/BattleHooks.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "battle/flow/BattleType.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfOutpostsAdd.h"
#include "features/ViewTour.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/Window_EnemyRaidScript.h"
#include "features/raids/Window_PvpBattleResultScript.h"
#include "features/raids/Window_RaidPlayerInfo.h"
#include "features/raids/Window_RaidsBoxReward.h"
#include "features/raids/Window_RaidsReadyToBattleScript.h"
#include "features/raids/Window_RaidsScript.h"
#include "features/raids/Window_RewardVideo.h"
#include "features/raids/Window_StagePvpScript.h"
#include "features/raids/Window_WatchTowerScript.h"
#include "shell/ViewClasses.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBoxModel.h"
#include "features/raids/RaidsModel.h"
#include "features/teams/Window_EditTeam.h"
#include "engine/Number.h"
#include "features/raids/PvpPlayerInfoAutoSize.h"
#include "features/raids/RaidsServices.h"
#include "net/NetServices.h"
#include "protocol/schema/battle.pb.h"
#include "ui/CommonUtil.h"

namespace {

constexpr int kWatchTowerAdWindow = 2703;

// The battle screen's opponent panel, without an alliance line in a raid.
void ShowOpponentInfo(engine::SceneObject& panel, const ScreenBattleHooks::Opponent& opponent) {
    // The avatar travels through the Opponent record as text, while the panel wants the number;
    // text that does not parse counts as 0, so the panel is still filled.
    const std::int64_t avatar = engine::TryParseLong(opponent.avatarInfo).value_or(0);
    PvpPlayerInfoAutoSize::SetContent(panel, opponent.imageId, avatar, opponent.medalLv, opponent.name, std::nullopt);
}
}  // namespace

void RaidsFeature::Start() {
    InstallModelHooks();
    addWindowClasses();
    addTourStops();
}

// Can be called without Start, which puts the hooks in place but registers no windows and no tour
// stops. The alliance hooks come along as its last step, so a caller need not install them
// separately.
void RaidsFeature::InstallModelHooks() {
    // The kind leaves as its wire number, for example 2 for PvpStage, and reads as Raids (1) until
    // a reply names another.
    BattleHooks::PvpBattleType.Install([] { return static_cast<std::int32_t>(RaidsModel::Instance().pvpBattleType); });
    BattleHooks::PvpBattleParam.Install([] { return RaidsModel::Instance().pvpBattleParam; });
    // Hands out a pointer into the model, not a copy: null until the first accepted match. A later
    // match overwrites the message behind it, so a caller that must keep the old opponent has to
    // copy it.
    BattleHooks::PvpMatchInfo.Install([]() -> const google::protobuf::Message* {
        return RaidsModel::Instance().dMatchInfo ? &*RaidsModel::Instance().dMatchInfo : nullptr;
    });
    // A vector of pointers to HeroData does not convert to one of pointers to const HeroData, so a
    // new vector is built from the range. The heroes themselves are shared, not copied, and empty
    // slots stay null, so index i still stands for position i + 1.
    BattleHooks::PvpTeamHeroData.Install([] {
        return std::vector<std::shared_ptr<const HeroData>>(RaidsModel::Instance().teamHeroData.begin(), RaidsModel::Instance().teamHeroData.end());
    });
    BattleHooks::SetRebattleAmount.Install([](std::int32_t amount) { RaidsModel::Instance().rebattleAmount = amount; });
    // The hook carries only the protobuf base class, so the handler casts down first. For a
    // message of another type the pointer cast gives null and the message is dropped, with the
    // model unchanged. The box and battle-log hooks below follow the same pattern.
    BattleHooks::SCPvpMatchResult.Install([](const google::protobuf::Message& m) {
        if (const auto* reply = dynamic_cast<const msg::SCPvpMatchResult*>(&m)) RaidsModel::Instance().SCPvpMatchResult(*reply);
    });
    BattleHooks::SCPvpBattleBoxUpdate.Install([](const google::protobuf::Message& m) {
        if (const auto* push = dynamic_cast<const msg::SCPvpBattleBoxUpdate*>(&m)) PvpBoxModel::Instance().SCPvpBattleBoxUpdate(*push);
    });
    BattleHooks::OnSCBattleLogInit.Install([](const google::protobuf::Message& m) {
        if (const auto* push = dynamic_cast<const msg::SCBattleLogInit*>(&m)) BattleLogModel::Instance().OnSCBattleLogInit(*push);
    });
    BattleHooks::OnSCBattleLogUpdate.Install([](const google::protobuf::Message& m) {
        if (const auto* push = dynamic_cast<const msg::SCBattleLogUpdate*>(&m)) BattleLogModel::Instance().OnSCBattleLogUpdate(*push);
    });
    BattleHooks::OnSCGetBattleLog.Install([](const google::protobuf::Message& m) {
        if (const auto* reply = dynamic_cast<const msg::SCGetBattleLog*>(&m)) BattleLogModel::Instance().OnSCGetBattleLog(*reply);
    });
    NetServices::BattleLogModelClear.Install([] { BattleLogModel::Instance().Clear(); });
    Window_EditTeam::Services().RaidsSetReadyTeamId.Install([](std::int32_t teamId) { RaidsModel::Instance().readyTeamId = teamId; });
    // Before the first match, name, picture and avatar keep the record's defaults and the trophy
    // rank is the model's 0. With a match, the avatar number goes out as decimal text, which
    // ShowOpponentInfo parses back.
    ScreenBattleHooks::RaidsOpponent.Install([] {
        ScreenBattleHooks::Opponent opponent;
        if (const auto& info = RaidsModel::Instance().dMatchInfo) {
            opponent.name = info->name();
            opponent.imageId = info->imageid();
            opponent.avatarInfo = std::to_string(info->avatarinfo());
        }
        opponent.medalLv = RaidsModel::Instance().medalLv;
        return opponent;
    });
    ScreenBattleHooks::ShowOpponentInfo.Install(ShowOpponentInfo);
    InstallAllianceHooks();
}

// The other-player window's alliance lines and officer actions, read from and asked of the
// player's own alliance.
void RaidsFeature::InstallAllianceHooks() {
    using S = RaidsServices;
    // HasLeague is asked before the alliance's own record is read, here and in the other reads of
    // that record below, so a player without an alliance gets a plain answer: an empty name, id 0,
    // no right to appoint.
    S::AllianceModelMyAllianceName.Install([] {
        AllianceModel& a = AllianceModel::Instance();
        return a.HasLeague() ? a.MyAllianceInfo().Name : std::string();
    });
    S::AllianceModelMyAllianceId.Install([] {
        AllianceModel& a = AllianceModel::Instance();
        return a.HasLeague() ? a.MyAllianceInfo().Id : std::int64_t{0};
    });
    // Two cases fall back to the Member rank: no alliance, and an alliance in which the player's
    // own entry is not found. A missing record therefore reads as an ordinary member.
    S::AllianceModelMyMemberRank.Install([] {
        const auto member = AllianceModel::Instance().HasLeague() ? AllianceModel::Instance().MyAllianceMemberInfo() : nullptr;
        return member ? static_cast<std::int32_t>(member->Type) : static_cast<std::int32_t>(AllianceMemberType::Member);
    });
    // Id 0 stands for no leader, whether there is no alliance or no leader's entry in it.
    S::AllianceModelLeaderId.Install([] {
        const auto leader = AllianceModel::Instance().HasLeague() ? AllianceModel::Instance().MyAllianceLeaderInfo() : nullptr;
        return leader ? leader->Id : std::int64_t{0};
    });
    // A missing leader gives rank 0 here, not the Member rank that the player's own missing entry
    // gives above.
    S::AllianceModelLeaderRank.Install([] {
        const auto leader = AllianceModel::Instance().HasLeague() ? AllianceModel::Instance().MyAllianceLeaderInfo() : nullptr;
        return leader ? static_cast<std::int32_t>(leader->Type) : 0;
    });
    S::AllianceInfoIsCanAppointCoLeader.Install([] {
        AllianceModel& a = AllianceModel::Instance();
        return a.HasLeague() && a.MyAllianceInfo().IsCanAppointCoLeader();
    });
    S::AllianceModelIsOpenAlliance.Install([] { return AllianceModel::IsOpenAlliance(); });
    S::AllianceModelCSLeagueKick.Install([](std::int64_t humanId, std::int64_t leagueId) { AllianceModel::Instance().CSLeagueKick(humanId, leagueId); });
    // The tip code crosses the hook as a plain number and becomes an AllianceError again here. The
    // cast checks nothing, so the caller must pass a number that belongs to that enum.
    S::AllianceModelCSLeagueChangeRank.Install([](std::int64_t humanId, std::int32_t rank, std::int64_t leagueId, std::int32_t tipCode) {
        AllianceModel::Instance().CSLeagueChangeRank(humanId, rank, leagueId, static_cast<AllianceError>(tipCode));
    });
    S::AllianceModelCSLeagueDismiss.Install([](std::int64_t leagueId, std::int64_t leaderId) { AllianceModel::Instance().CSLeagueDismiss(leagueId, leaderId); });
}

// The texts are keys of their own: renaming a class leaves its text as it was, and a changed text
// must be changed wherever the window is looked up by it.
void RaidsFeature::addWindowClasses() {
    ViewClasses::Add<Window_RaidsScript>("Window_RaidsScript");
    ViewClasses::Add<Window_RaidsReadyToBattleScript>("Window_RaidsReadyToBattleScript");
    ViewClasses::Add<Window_RaidPlayerInfo>("Window_RaidPlayerInfo");
    ViewClasses::Add<Window_StagePvpScript>("Window_StagePvpScript");
    ViewClasses::Add<Window_PvpBattleResultScript>("Window_PvpBattleResultScript");
    ViewClasses::Add<Window_EnemyRaidScript>("Window_EnemyRaidScript");
    ViewClasses::Add<Window_RaidsBoxReward>("Window_RaidsBoxReward");
    ViewClasses::Add<Window_WatchTowerScript>("Window_WatchTowerScript");
    ViewClasses::Add<Window_RewardVideo>("Window_RewardVideo");
}

// Each window as its usual opener shows it, on the loopback server's sample opponents: the ready
// window matches one, and the result window shows a won raid against it. The windows that wait for
// a reply and then for their 0.3 s reveal get frames enough on a fast machine's real clock.
void RaidsFeature::addTourStops() {
    // A stop names the window's id and label, how to open it, how to close it (empty where the
    // stop brings no closing step of its own) and the frames it gets, from 20 up to 150 for
    // windows that wait on a reply.
    ViewTour::Add({Window_RaidsScript::Id, "Window_RaidsScript", [] { UITwoManager::ShowWindow(Window_RaidsScript::Id); }, {}, 20});
    ViewTour::Add({Window_RaidsReadyToBattleScript::Id, "Window_RaidsReadyToBattleScript",
                   [] {
                       // The opener's type decides the window's first request. std::any keeps the
                       // exact type, so the record can be taken out again only as
                       // raid_params::ReadyToBattle; another struct with the same fields would not
                       // match.
                       UITwoManager::ShowWindow(Window_RaidsReadyToBattleScript::Id,
                                                std::any(raid_params::ReadyToBattle{OpenRaidReadyToBattleType::FromRaids, 0}));
                   },
                   {}, 150});
    ViewTour::Add({Window_RaidPlayerInfo::Id, "Window_RaidPlayerInfo",
                   [] {
                       // The match is read when the stop opens, not when it is registered, so an
                       // opponent found by then is the one shown. Without a match the target is 0
                       // and no robot; the team and the opener keep the record's defaults.
                       const auto& info = RaidsModel::Instance().dMatchInfo;
                       raid_params::PlayerInfo who;
                       who.targetId = info ? info->id() : 0;
                       who.isRobot = info && info->isrobort();
                       UITwoManager::ShowWindow(Window_RaidPlayerInfo::Id, std::any(who));
                   },
                   {}, 150});
    ViewTour::Add({Window_StagePvpScript::Id, "Window_StagePvpScript",
                   [] {
                       raid_params::StagePvp stage;
                       // Takes the first outpost row: once levelInfo is set, the test keeps later
                       // rows from replacing it, although the loop runs to the end. If the table
                       // has none, it stays null, which the record allows.
                       for (const auto& row : ConfLevelInfo::array)
                           if (!stage.levelInfo && row->type == ConfOutpostsAdd::OUTPOST_LEVEL_TYPE) stage.levelInfo = row;
                       UITwoManager::ShowWindow(Window_StagePvpScript::Id, std::any(stage));
                   },
                   {}, 30});
    // The result stands on the screen the raid was fought on, never on the home screen its Next
    // and the back key lead to: the campaign map stands in for that screen, and the player is taken
    // home after it as Next takes them.
    ViewTour::Add({Window_PvpBattleResultScript::Id, "Window_PvpBattleResultScript",
                   [] {
                       JumpManager::Instance().EnterMapScreen(false, 0, false);
                       Window_PvpBattleResultScript::Param result;
                       const auto& info = RaidsModel::Instance().dMatchInfo;
                       result.isWin = true;
                       result.battleType = BattleType::PVP;
                       result.pvpBattleType = static_cast<std::int32_t>(PvpBattleType::Raids);
                       // Without a match the window still shows a win, with 0 trophies, food and
                       // iron.
                       result.medalChange = info ? info->winmedal() : 0;
                       result.dDropInfo.set_food(info ? info->foodreward() : 0);
                       result.dDropInfo.set_iron(info ? info->ironreward() : 0);
                       result.IsShowEffect = false;
                       UITwoManager::ShowWindow(Window_PvpBattleResultScript::Id, std::any(result));
                   },
                   [] {
                       UITwoManager::HideWindow(Window_PvpBattleResultScript::Id);
                       // Skipped when the player already stands on the home screen, so that it is
                       // not entered a second time.
                       if (UIOneManager::CurrentScreen() != ScreenType::HOME_SCREEN) JumpManager::Instance().EnterHomeScreen(false, true);
                   },
                   30});
    ViewTour::Add({Window_RaidsBoxReward::Id, "Window_RaidsBoxReward", [] { UITwoManager::ShowWindow(Window_RaidsBoxReward::Id); }, {}, 20});
    // The raids on the player as the log's change push leaves them (its defended entries), opened
    // as the pop-up queue opens it.
    ViewTour::Add({Window_EnemyRaidScript::Id, "Window_EnemyRaidScript",
                   [] {
                       BattleLogModel& model = BattleLogModel::Instance();
                       // Emptied first, so that entries from an earlier filling do not mix in.
                       // Only logs in which the player was not the attacker are then copied under
                       // their own ids: three attacks and two defences leave two rows.
                       model.enemyRaidlogs.clear();
                       for (const auto& [id, log] : model.logs)
                           if (!log.isattacker()) model.enemyRaidlogs.insert_or_assign(id, log);
                       UITwoManager::ShowWindow(Window_EnemyRaidScript::Id);
                   },
                   [] {
                       // The window is hidden before the list it was opened on is emptied.
                       UITwoManager::HideWindow(Window_EnemyRaidScript::Id);
                       BattleLogModel::Instance().enemyRaidlogs.clear();
                   },
                   20});
    ViewTour::Add({Window_WatchTowerScript::Id, "Window_WatchTowerScript", [] { UITwoManager::ShowWindow(Window_WatchTowerScript::Id); }, {}, 20});
    // The watchtower's Collect while the day's harvest videos are not used up: the video offer
    // over the tower.
    ViewTour::Add({kWatchTowerAdWindow, "Window_WatchTowerAd",
                   [] {
                       UITwoManager::ShowWindow(Window_WatchTowerScript::Id);
                       // Opened from a callback instead of right after the tower's own call, so
                       // that the tower is up first and the offer comes to lie over it. The stop
                       // itself is listed under the offer's id, not the tower's.
                       ViewTour::WhenOpen([] { UITwoManager::ShowWindow(kWatchTowerAdWindow); });
                   },
                   {}, 20});
    ViewTour::Add({Window_RewardVideo::Id, "Window_RewardVideo", [] { UITwoManager::ShowWindow(Window_RewardVideo::Id); }, {}, 40});
}
