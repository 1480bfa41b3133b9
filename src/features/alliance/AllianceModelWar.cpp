// The titan hunt's result and the war half of the alliance model: requests, pushes and replies of
// the war, the opponent of a war battle, and the war's switches and entry tests.
#include "battle/flow/BattleServerModel.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/FeatureText.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceTitanData.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/MessageDump.h"
#include "state/ApplicationModel.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/CommonUtil.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "state/WindowParams.h"

namespace {

// Carries the war traffic between the net layer, the war data of the own alliance and the UI.
// Requests fill a protobuf message and go out through one helper. Pushes that change war state are
// handed to the war data, while those that only concern listeners go out as notifications carrying
// the message itself. The battle reply does more: it stores the opponent in the model first and
// then passes the reply to the battle model. The entry tests show their own dialog and tell the
// caller through their return value that they did.
constexpr int kScreenWarMap = 7;

template <class M>
void Send(M& request, bool wait) {
    // Only the join-war choice passes false for wait; the other requests in this file pass true.
    Functions::Net::Send(request, wait);
}

using feature_text::Lang;

template <class M>
void NotifyWith(std::string_view name, const M* msg) {
    // A null message raises no notification. Listeners receive the message object, so they have to
    // expect its exact type.
    if (msg) NotificationManager::Instance().Notify(name, *msg);
}

// A war constant that is missing or not a number reads 0, and says so once per read.
std::int32_t WarConstant(std::string_view name) {
    // The row is looked up as text first because a fallback of 0 from GetInt could not be told
    // apart from a row that really holds 0.
    const auto text = ConfConstants::GetText(name, ConfConstants::Need::Optional);
    if (!text) {
        engine::EngineLog::Warning(engine::Format("ConfConstants: no row {0}, read as 0", name));
        return 0;
    }
    return ConfConstants::GetInt(name, 0, ConfConstants::Need::Optional);
}

}  // namespace

void AllianceModel::SCLeagueBossResultMsg(const msg::SCLeagueBossResultMsg& msg) {
    AllianceTitanData& titan = m_MyAllianceData->GetAllianceTitanData();
    // The old result is cleared before the new one is set, and both happen before the window
    // opens, since the call that shows it is given no result of its own.
    titan.ClearAllianceTitanResult();
    titan.SetAllianceTitanResult(msg);
    AllianceNotificationModel::Instance().ShowAllianceTitanHuntResults({});
}

// --- switches and tests ---

bool AllianceModel::WarCloseTip() {
    if (!IsWarClose()) return false;
    // The method returns true as soon as the dialog is requested; the lambda runs later, on
    // confirm. It holds a plain this, so the model must still exist at that point.
    TipManager::Instance().Dialog(Lang("Function_close_title"), Lang("Function_close_text_tips"),
                                  Lang("UI_Window_HeroLevelUpResult_04"),
                                  [this] {
                                      TipManager::Instance().HideDialog();
                                      TipManager::Instance().HideErrorTip();
                                      // Only a player standing on the war map is moved. A
                                      // WarBackScreenId other than 3, 4 or 6 causes no jump.
                                      if (UIOneManager::CurrentScreen() == kScreenWarMap) {
                                          auto& jump = JumpManager::Instance();
                                          if (WarBackScreenId == 6) jump.EnterQuestScreen(false, 0, 0, false);
                                          else if (WarBackScreenId == 4) jump.EnterMapScreen(false, 0, false);
                                          else if (WarBackScreenId == 3) jump.EnterHomeScreen(false, true);
                                      }
                                      // Comes after the jump, so the alliance window is requested
                                      // once the screen change has been started.
                                      if (HasLeague())
                                          AllianceNotificationModel::Instance().ShowAllianceWindow(
                                              std::any(param::Window_AllianceScript{IsWarNoticeVersion() ? 1 : 3}));
                                  },
                                  true);
    return true;
}

bool AllianceModel::IsWarNoticeVersion() {
    const ApplicationModel& switches = ApplicationModel::Instance();
    if (!switches.HasSwitch("league_war_notice_version")) return false;
    // The switch is the server's text: one that is not a version asks for no notice.
    const auto version = CommonUtil::TryGetClientVersion(switches.GetSwitch("league_war_notice_version"));
    const auto client = CommonUtil::TryGetClientVersion(GlobalConstants::ClientVersion);
    // Both texts must parse, and the comparison is strict: client 1.4.0 against switch 1.5.0 gives
    // true, 1.5.0 against 1.5.0 gives false.
    return version && client && *client < *version;
}

bool AllianceModel::ShowAllianceWarTwiceNotarize() {
    // MyAllianceInfo dereferences this pointer, so the test has to come first.
    if (!m_MyAllianceData) return false;
    const AllianceInfo& info = MyAllianceInfo();
    std::string message;
    if (info.IsWar) {
        const std::int32_t level = WarConstant("ALLIANCE_WAR_NEED_HUMAN_LEVEL");
        const std::int32_t score = WarConstant("ALLIANCE_WAR_NEED_WAR_SCORE");
        // The first failing test picks the message. With level 10 and score 500 required, a player
        // at level 8 in an alliance with score 300 sees only the level text. The member test is
        // strict as well, so an alliance with exactly MaxMemberNum members passes.
        if (PlayerModel::Instance().Level < level)
            message = LanguageManager::Instance().GetLanguageText("alliance_war_join_error_001", level);
        else if (info.WarScore < score)
            message = LanguageManager::Instance().GetLanguageText("alliance_war_join_error_002", score);
        else if (static_cast<int>(m_MyAllianceData->AllianceMemberInfoDict().size()) > AllianceInfo::MaxMemberNum())
            message = Lang("alliance_war_join_error_003");
        else
            return false;
    } else {
        // Without the war flag the tab still opens while an enemy alliance is set, that is, while
        // its id is above 0.
        if (MyWarInfo().EnemyWarButtleInfo().AllianceId > 0) return false;
        message = Lang("alliance_war_out_desc");
    }
    // Reached only with a message chosen; the passing cases have returned false above.
    AllianceNotificationModel::Instance().ShowAllianceTwiceNotarizeOneOK(Lang("player_info_panel_desc_005"), message,
                                                                         "UI_Window_HeroLevelUpResult_04");
    return true;
}

// --- requests ---

void AllianceModel::CSSetJoinWar(bool joinWar) {
    msg::CSSetJoinWar request;
    request.set_joinwar(joinWar);
    Send(request, false);
}
void AllianceModel::CSLockTarget(std::int64_t targetId) {
    msg::CSLockTarget request;
    request.set_targetid(targetId);
    Send(request, true);
}
void AllianceModel::CSReleaseLock(std::int64_t targetId) {
    msg::CSReleaseLock request;
    request.set_targetid(targetId);
    Send(request, true);
}
void AllianceModel::CSCanAttackTarget(std::int64_t targetId) {
    msg::CSCanAttackTarget request;
    request.set_targetid(targetId);
    Send(request, true);
}
void AllianceModel::CSLeagueWarBattle(const TeamData& team, std::int64_t targetId) {
    msg::CSLeagueWarBattle request;
    request.set_targetid(targetId);
    // Each hero is copied into the request in the order the team gives them.
    for (const msg::DWarBattleHero& hero : team.SwitchWarBattleData()) *request.add_heros() = hero;
    Send(request, true);
}
void AllianceModel::CSObtainCountReward() {
    msg::CSObtainCountReward request;
    Send(request, true);
}
// The request has no fields; its answer arrives in SCObtainChestReward.
void AllianceModel::CSObtainChestReward() {
    msg::CSObtainChestReward request;
    Send(request, true);
}

// --- pushes and replies ---

void AllianceModel::SCLeagueWarInit(const msg::SCLeagueWarInit* msg) { MyWarData().SCLeagueWarInit(msg); }
void AllianceModel::SCLeagueWarUpdate(const msg::SCLeagueWarUpdate* msg) { MyWarData().SCLeagueWarUpdate(msg); }
void AllianceModel::SCAddWarLog(const msg::SCAddWarLog* msg) {
    if (!msg) return;
    // The log is stored before listeners are told, so one that reads the war data on the
    // notification finds the entry there.
    MyWarData().SCAddWarLog(msg);
    // SCLockTarget uses this same name, so a listener can receive either of the two message types.
    NotifyWith("ApplicationCMD_AllianceWarLockTarget", msg);
}
void AllianceModel::SCUpdateWarGrid(const msg::SCUpdateWarGrid* msg) { MyWarData().SCUpdateWarGrid(msg); }
void AllianceModel::SCDeleteWarGrid(const msg::SCDeleteWarGrid* msg) { MyWarData().SCDeleteWarGrid(msg); }
void AllianceModel::SCLockTarget(const msg::SCLockTarget* msg) { NotifyWith("ApplicationCMD_AllianceWarLockTarget", msg); }
void AllianceModel::SCAttackTargetMovie(const msg::SCAttackTargetMovie* msg) {
    NotifyWith("ApplicationCMD_AllianceWarAttackTargetMovie", msg);
}
void AllianceModel::SCCanAttackTarget(const msg::SCCanAttackTarget* msg) {
    NotifyWith("ApplicationCMD_AllianceWarCanAttackTarget", msg);
}

// A refused battle leaves the opponent, medal level and skill of the last accepted one untouched,
// yet the reply is still forwarded.
void AllianceModel::SCLeagueWarBattle(const msg::SCLeagueWarBattle* msg) {
    if (!msg) return;
    if (msg->result()) {
        const msg::DMatchInfo& from = msg->opponentinfo();
        // A copy of our own: the reply is gone once dispatch returns, the battle reads this later.
        msg::DMatchInfo copy = from;
        // The heroes are emptied here and added back one by one in the loop, each in its reduced
        // form.
        copy.clear_heros();
        m_MedalLv = CommonUtil::CalculateMedalLv(from.medal());
        // Resets all five places, so no hero of the previous opponent stays where the new one has
        // none.
        m_TeamHeroDatas.assign(5, nullptr);
        for (const msg::DMatchHero& h : from.heros()) {
            auto hero = std::make_shared<HeroData>();
            hero->InitAllianceWarData(h.hero(), h.troopsn(), h.trooplevel(), h.hp());
            // Positions count from 1: position 1 fills slot 0 and position 5 fills slot 4. A hero
            // at position 0 or 6 gets no slot but is still kept in the match info.
            const int slot = h.position() - 1;
            if (slot >= 0 && slot < 5) m_TeamHeroDatas[static_cast<std::size_t>(slot)] = std::move(hero);
            // The battle's copy of a hero is its record alone: no team places, equipment or new mark.
            msg::DMatchHero& kept = *copy.add_heros() = h;
            // Only the copy is stripped; the HeroData above was built from the full record.
            kept.mutable_hero()->clear_teaminfos();
            kept.mutable_hero()->clear_equips();
            kept.mutable_hero()->clear_isnew();
        }
        m_DMatchInfo = std::move(copy);
        m_WarSkillId = msg->skillid();
    }
    // Must come last: the battle model may then read the opponent, medal level and skill of this
    // very battle from here.
    BattleServerModel::Instance().SCLeagueWarBattle(*msg);
}

void AllianceModel::SCLeagueWarReward(const msg::SCLeagueWarReward* msg) {
    if (!msg) return;
    // The war data takes the reward before the results are queued, so whatever shows them later
    // finds it already applied.
    MyWarData().SCLeagueWarReward(msg);
    MessageQueueManager::Instance().AddMessage(MessageQueueType::AllianceWarResults, true, MessageQueueManager::Data{*msg});
}

void AllianceModel::SCObtainChestReward(const msg::SCObtainChestReward* msg) {
    // A refused chest shows nothing and is not logged.
    if (!msg || !msg->result()) return;
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = 6;  // FROM_ALLIANCEWAR
    reward.TitleText = Lang("alliance_war_chest_title");
    reward.SubTitleText = LanguageManager::Instance().GetLanguageText("alliance_war_chest_level_txt", msg->joinpercent());
    // The window gets its own shared copy of the drops, which stays valid after the reply is gone.
    reward.DDropInfo = std::make_shared<const msg::DDropInfo>(msg->dropinfo());
    UITwoManager::ShowWindow(2105, std::any(std::move(reward)), nullptr, -1, AlignType::None);
    engine::EngineLog::Log(protocol::MessageDump::Dump(*msg));
}
