/*
 * Answers the server's account messages, from login, reconnect and kicks to player updates,
 * records, adverts and invites. The constructor registers the message ids; the methods then write
 * into PlayerModel and the other models, and reach windows, adverts and analytics through
 * StateHooks and notifications. A login takes two steps: an accepted account login sends its token
 * back as a character login, whose answer fills the models and opens the chat connection. Video
 * rewards rely on one stored flag, which is 0 while a claim is open and which the reconnect path
 * reads to claim again.
 */
#include "state/SCAccountHandler.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Log.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "net/WaitManager.h"
#include "protocol/MsgDef.h"
#include "state/AdNetManager.h"
#include "state/EditTeamNewModel.h"
#include "state/OtherPlayerInfoModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/WindowParams.h"
#include "ui/NotificationManager.h"

namespace {
using D = msg::MsgDef;
constexpr std::int32_t HomeScreen = 3;
constexpr std::int32_t EventCreateRole = 1000;
constexpr std::int32_t EventLevelUp = 1002;
constexpr std::int32_t FromRewardVideo = 4;
constexpr std::int32_t FromRewardVideoWatchTower = 7;

void Notify(const char* name) {
    NotificationManager::Instance().Notify(name);
}

// Takes language keys, not texts. The dialog is hidden before the action runs, so an action that
// opens another dialog does not have it closed again. The action is moved into the closure because
// the button may be pressed after this call has returned.
void Dialog(const char* title, const char* message, const char* button, std::function<void()> onButton) {
    NetServices::Tips().Dialog(NetServices::GetLanguageText(title), NetServices::GetLanguageText(message),
                                  NetServices::GetLanguageText(button),
                                  [onButton = std::move(onButton)] {
                                      NetServices::Tips().HideDialog();
                                      onButton();
                                  },
                                  false);
}

void ShowReward(std::int32_t fromType, const msg::DDropInfo& drop) {
    WindowParams::ChapterBoxGetReward param;
    param.FromType = fromType;
    param.DDropInfo = drop;
    StateHooks::ShowWindow(2105, std::move(param));
}

// Cuts at each comma and keeps empty pieces: "a,,b" gives a, an empty piece and b, and an empty
// text gives one empty piece, not none. The caller therefore tests for an empty text first.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}
}  // namespace

SCAccountHandler::SCAccountHandler() {
    // bind routes a message id to its method, while consume names an id that has no method in this
    // class. A further message to be handled here needs its entry in this list as well as its
    // method.
    consume(D::SCMsgFill);
    bind(D::SCLoginResult, &SCAccountHandler::OnSCLoginResult);
    bind(D::SCCharacterLoginResult, &SCAccountHandler::OnSCCharacterLoginResult);
    bind(D::SCAccountReconnectResult, &SCAccountHandler::OnSCAccountReconnectResult);
    consume(D::SCAccountLoginQueue);
    consume(D::SCChangeHumanImage);
    bind(D::SCChangeName, &SCAccountHandler::OnSCChangeName);
    bind(D::SCHumanUpdate, &SCAccountHandler::OnSCHumanUpdate);
    bind(D::SCGetPlayerInfo, &SCAccountHandler::OnSCGetPlayerInfo);
    bind(D::SCChangeAvatar, &SCAccountHandler::OnSCChangeAvatar);
    bind(D::SCKeyActivate, &SCAccountHandler::OnSCKeyActivate);
    bind(D::SCHumanRecordInit, &SCAccountHandler::OnSCHumanRecordInit);
    bind(D::SCHumanRecordUpdate, &SCAccountHandler::OnSCHumanRecordUpdate);
    bind(D::SCSaveClientSet, &SCAccountHandler::OnSCSaveClientSet);
    bind(D::SCPushTopics, &SCAccountHandler::OnSCPushTopics);
    bind(D::SCObtainFacebookReward, &SCAccountHandler::OnSCObtainFacebookReward);
    consume(D::SCCanBuyVip);
    bind(D::SCObtainVipDailyReward, &SCAccountHandler::OnSCObtainVipDailyReward);
    bind(D::SCGameRate, &SCAccountHandler::OnSCGameRate);
    bind(D::SCKickPlayer, &SCAccountHandler::OnSCKickPlayer);
    bind(D::SCWatchVideoAdver, &SCAccountHandler::OnSCWatchVideoAdver);
    bind(D::SCInviteInfoMsg, &SCAccountHandler::OnSCInviteInfoMsg);
    bind(D::SCGetInviteReward, &SCAccountHandler::OnSCGetInviteReward);
    bind(D::SCInvitePushMsg, &SCAccountHandler::OnSCInvitePushMsg);
    bind(D::SCObtainVideoAdverBoxReward, &SCAccountHandler::OnSCObtainVideoAdverBoxReward);
    bind(D::SCWatchVideoAdverStart, &SCAccountHandler::OnSCWatchVideoAdverStart);
    bind(D::SCReportChat, &SCAccountHandler::OnSCReportChat);
    bind(D::SCWatchAdverRewardStart, &SCAccountHandler::OnSCWatchAdverRewardStart);
    bind(D::SCWatchAdverReward, &SCAccountHandler::OnSCWatchAdverReward);
    bind(D::SCHumanAdinfoUpdate, &SCAccountHandler::OnSCHumanAdinfoUpdate);
    consume(D::SCHumanBaninfoUpdate);
}

void SCAccountHandler::OnSCLoginResult(const msg::SCLoginResult& msg) {
    // Codes from 1 up are success. The token is kept in PlayerModel, sent back at once as the
    // character login and handed to the connection manager; the player's record arrives only with
    // the answer to that second request.
    if (msg.resultcode() >= 1) {
        PlayerModel::Instance().loginToken = msg.token();
        msg::CSCharacterLogin login;
        login.set_token(msg.token());
        Functions::Net::Send(login, true);
        NetConnectManager::Instance().SetToken(msg.token());
        return;
    }
    engine::EngineLog::Error(engine::Format("OnSCLoginResult Fail,resultCode ={0} ", msg.resultcode()));
    // Code -13 offers the support conversation instead of a reconnect, and the connection is
    // dropped without waiting for the button.
    if (msg.resultcode() == -13) {
        Dialog("reconnect_title_server_banned", "reconnect_message_server_banned_003", "service_center_title_001",
               [] { StateHooks::ShowConversation(); });
        NetConnectManager::Instance().UnConnectServer();
        return;
    }
    Dialog("reconnect_message_sign_error", "game_client_timeout_01", "UI_Window_HeroLevelUpResult_04",
           [] { NetConnectManager::Instance().ReConnectServer(); });
}

void SCAccountHandler::OnSCCharacterLoginResult(const msg::SCCharacterLoginResult& msg) {
    // A refused character login would leave the player on the login window with nothing to press,
    // and one without the player's record would start a game for no player: either offers the same
    // reconnect as a refused account login.
    if (msg.resultcode() < 1 || !msg.has_human()) {
        if (msg.resultcode() < 1) engine::EngineLog::Error(engine::Format("OnSCCharacterLoginResult Fail,resultCode ={0} ", msg.resultcode()));
        else engine::EngineLog::Error("OnSCCharacterLoginResult: a success without the player's record");
        Dialog("reconnect_message_sign_error", "game_client_timeout_01", "UI_Window_HeroLevelUpResult_04",
               [] { NetConnectManager::Instance().ReConnectServer(); });
        return;
    }
    // Must come first: the role info and the login event below read ID, Name and Level from
    // PlayerModel, which have to be those of the new record by then.
    PlayerInfoModel::Instance().InitFromLoginData(msg.human());
    const PlayerModel& pd = PlayerModel::Instance();
    StateHooks::SetRoleInfo(GlobalConstants::ServerID, GlobalConstants::ServerName, std::to_string(pd.ID), pd.Name,
                            pd.Level);
    StateHooks::ZorvikVukoEventSend("tga_zorvikloginlevel", {"playerlevel", std::to_string(pd.Level), "language",
                                                             engine::SettingsStore::GetString("CurLan", "en")});
    if (msg.human().isnewuser()) StateHooks::SubmitData(EventCreateRole);
    NetConnectManager::Instance().ConnectNewChatServer();
}

void SCAccountHandler::OnSCAccountReconnectResult(const msg::SCAccountReconnectResult& msg) {
    WaitManager::Instance().ClearTimes();
    if (msg.resultcode() < 1) {
        NetConnectManager::Instance().LogInfo(engine::Format("OnSCAccountReconnectResult Fail   ErrorCode={0}", msg.resultcode()));
        // During a battle the tip is held back, but OnResumeAnswered still gets false, so whoever
        // waits for the resume learns of the failure either way.
        if (!NetServices::BattleManagerIsInBattle()) NetConnectManager::Instance().UnConnectTipLoginError();
        OnResumeAnswered.Invoke(false);
        return;
    }
    NetConnectManager::Instance().LogInfo("OnSCAccountReconnectResult Succeed");
    StateHooks::CheckReleaseMsg();
    ReclaimAdReward();
    OnResumeAnswered.Invoke(true);
}

void SCAccountHandler::ReclaimAdReward() {
    // 1 means settled and is also the default, so a player who never started a video claims
    // nothing. With 0 stored but another screen open, the flag is left as it is and a later
    // reconnect can try again.
    if (engine::SettingsStore::GetInt(GlobalConstants::HasGetRewardVideo, 1) != 0) return;
    if (StateHooks::CurrentScreen() != HomeScreen) return;
    AdNetManager::Instance().GetAdReward(1);
}

void SCAccountHandler::OnSCChangeName(const msg::SCChangeName& msg) {
    if (!msg.result()) {
        NetServices::ShowKeyTip("UI_Window_SetNameScript_01");
        return;
    }
    PlayerModel& pd = PlayerModel::Instance();
    // The answer is used only for its result; the new name is what the window shared, read while
    // that window is still open. The pointer form of any_cast yields null for an empty or
    // differently typed value, and the old name then stays.
    const std::any name = StateHooks::WindowShared("Window_ChangeNameScript.Name");
    if (const std::string* text = std::any_cast<std::string>(&name)) pd.Name = *text;
    Notify("ApplicationCMD_CHANGE_PLAYER_INFO");
    // Only a change with no free turns left is reported as a spend of 500. This handler alters
    // neither Gem nor FreeCnTimes; both are set from SCHumanUpdate.
    if (pd.FreeCnTimes <= 0) StateHooks::CurrencyChange({"changeValue", "-500", "goodsName", "changeName"});
    StateHooks::HideWindow(1142);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void SCAccountHandler::OnSCHumanUpdate(const msg::SCHumanUpdate& msg) {
    // Each field is optional, and an absent one leaves the stored value alone, so a present 0 and
    // a missing field mean different things.
    const msg::DHuman& h = msg.human();
    PlayerModel& pd = PlayerModel::Instance();
    // The amounts stay 64-bit all the way: a gem count above 2^31 must not turn negative.
    if (h.has_food()) pd.UpDateTokNum("Food", h.food());
    if (h.has_iron()) pd.UpDateTokNum("Mineral", h.iron());
    if (h.has_recruit()) pd.UpDateTokNum("Recruit", h.recruit());
    if (h.has_diamond()) {
        // Must run before Gem is overwritten, since the event reports the difference. With 500
        // gems stored, 380 sent and building 12 waiting, it reports -120 for 12 and then puts the
        // id back to -1, so the next gem update is not charged to the same building. Without an
        // installed hook the id counts as -1.
        const std::int32_t building = StateHooks::CdBuildingId.IsInstalled() ? StateHooks::CdBuildingId() : -1;
        if (building != -1) {
            StateHooks::CurrencyChange({"buildingId", std::to_string(building), "changeValue",
                                        std::to_string(h.diamond() - pd.Gem)});
            StateHooks::SetCdBuildingId(-1);
        }
        pd.UpDateTokNum("Gem", h.diamond());
    }
    if (h.has_exp()) pd.UpDateTokNum("Exp", h.exp());
    if (h.has_pveenergy()) pd.UpDateTokNum("PveEnergy", h.pveenergy());
    if (h.has_raidenergy()) pd.UpDateTokNum("RaidEnergy", h.raidenergy());
    if (h.has_bossenergy()) pd.UpDateTokNum("BossEnergy", h.bossenergy());
    if (h.has_addpveenergytime()) pd.SetLastPveEnergyTime(h.addpveenergytime());
    if (h.has_addraidenergytime()) pd.SetLastRaidEnergyTime(h.addraidenergytime());
    if (h.has_addbossenergytime()) pd.SetLastBossEnergyTime(h.addbossenergytime());
    if (h.has_level()) {
        // The order matters: SetLevel stores the level, LevelUp reads it for the energy top, and
        // the hero bag is sized again from the new row with the count already bought. The field's
        // presence alone marks a level-up; its value is not compared with the old one.
        pd.SetLevel(h.level());
        pd.LevelUp();
        pd.IsLevelUp = true;
        pd.SetHeroBagAmount(pd.BuyHeroBagAmount);
        StateHooks::SubmitData(EventLevelUp);
    }
    if (h.has_name()) pd.Name = h.name();
    if (h.has_medal()) pd.SetMedal(h.medal());
    if (h.has_defendteamid()) EditTeamNewModel::Instance().SetDefendTeamId(h.defendteamid());
    if (h.has_buyherobagamount()) pd.SetHeroBagAmount(h.buyherobagamount());
    if (h.has_freecntimes()) pd.FreeCnTimes = NumHelper::Count32(h.freecntimes());
    if (h.has_imageid()) pd.SetUserImage(h.imageid());
    if (h.has_vipexpiretime()) {
        // IsVip is read before the new expiry is stored, so the notification carries whether VIP
        // was still running under the old one. Swapping the two lines would change what listeners
        // receive.
        NotificationManager::Instance().Notify("ApplicationCMD_VIPSUCCESS", pd.IsVip());
        pd.SetVipExpireTime(h.vipexpiretime());
    }
    if (h.has_lastviprewardtime()) pd.SetLastVipRewardTime(h.lastviprewardtime());
    if (h.has_vipsn()) {
        pd.VipSn = h.vipsn();
        NotificationManager::Instance().Notify("ApplicationCMD_VIPUPDATE", static_cast<int>(h.vipsn()));
    }
    if (h.has_avatarinfo()) PlayerAvatarModel::Instance().SetAvatarInfo(h.avatarinfo());
    if (h.has_lastlogoutdate()) pd.LastLogoutDate = h.lastlogoutdate();
    // Sent once, after all fields are in, so a listener that reads the models sees the whole
    // update and not half of it.
    Notify("ApplicationCMD_SCHumanUpdate");
}

void SCAccountHandler::OnSCGetPlayerInfo(const msg::SCGetPlayerInfo& msg) {
    OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(msg);
}

void SCAccountHandler::OnSCChangeAvatar(const msg::SCChangeAvatar& msg) {
    if (msg.result()) Notify("ApplicationCMD_CHANGE_PLAYER_INFO");
}

void SCAccountHandler::OnSCKeyActivate(const msg::SCKeyActivate& msg) {
    StateHooks::KeyActivate(msg);
}

// Shared by the first record and by later updates, so an absent field has to keep its value.
// Mission ids and the last video time are stored as sent, without the clamp that the tallies get.
void SCAccountHandler::applyRecord(const msg::DHumanRecord& r) {
    PlayerModel& pd = PlayerModel::Instance();
    // The statistics are tallies: none reads below zero.
    if (r.has_normalmissionid()) pd.NormalMissionId = r.normalmissionid();
    if (r.has_hardmissionid()) pd.HardMissionId = r.hardmissionid();
    if (r.has_highesttrophies()) pd.HighestTrophies = NumHelper::Count32(r.highesttrophies());
    if (r.has_mostpowerfulhero()) pd.MostPowerfulHero = NumHelper::Count32(r.mostpowerfulhero());
    if (r.has_highestcombo()) pd.HighestCombo = NumHelper::Count32(r.highestcombo());
    if (r.has_raidwins()) pd.RaidWins = NumHelper::Count32(r.raidwins());
    if (r.has_titansdefeated()) pd.TitansDefeated = NumHelper::Count32(r.titansdefeated());
    if (r.has_strongesttitansdefeated()) pd.StrongestTitansDefeated = NumHelper::Count32(r.strongesttitansdefeated());
    if (r.has_highesttitandamage()) pd.HighestTitanDamage = NumHelper::Count32(r.highesttitandamage());
    if (r.has_finishingtitanstrikes()) pd.FinishingTitanStrikes = NumHelper::Count32(r.finishingtitanstrikes());
    if (r.has_longestraidwinstreak()) pd.LongestRaidWinStreak = NumHelper::Count32(r.longestraidwinstreak());
    if (r.has_facebookreward()) pd.facebookReward = r.facebookreward();
    if (r.has_lastvideoadvertime()) pd.lastVideoAdverTime = r.lastvideoadvertime();
}

// Runs last in both record handlers. In an update that is after the notification, so code
// answering ApplicationCMD_SCHumanRecordUpdate cannot count on the new box values yet.
void SCAccountHandler::applyAdvertBox(const msg::DHumanRecord& r) {
    PlayerModel& pd = PlayerModel::Instance();
    // Videos watched today: a tally like the statistics.
    if (r.has_videoadverboxday()) pd.videoAdverBoxDay = NumHelper::Count32(r.videoadverboxday());
    if (r.has_videoadverboxindex()) pd.videoAdverBoxIndex = r.videoadverboxindex();
}

void SCAccountHandler::OnSCHumanRecordInit(const msg::SCHumanRecordInit& msg) {
    const msg::DHumanRecord& r = msg.humanrecord();
    applyRecord(r);
    // The first record starts from an emptied avatar list, so nothing from an earlier login stays
    // in it; the update handler skips this step.
    PlayerAvatarModel::Instance().ClearAcatarInfoList();
    PlayerAvatarModel::Instance().SetAcatarInfoList(r.buyavatar());
    PlayerModel::Instance().GuideRecords =
        std::make_shared<std::vector<std::int32_t>>(r.guiderecords().begin(), r.guiderecords().end());
    applyAdvertBox(r);
}

void SCAccountHandler::OnSCHumanRecordUpdate(const msg::SCHumanRecordUpdate& msg) {
    const msg::DHumanRecord& r = msg.humanrecord();
    applyRecord(r);
    PlayerAvatarModel::Instance().SetAcatarInfoList(r.buyavatar());
    // A new vector each time, built from the whole list sent: an update without guide records
    // leaves an empty list, not the old one. Code still holding the earlier pointer keeps the
    // earlier list.
    PlayerModel::Instance().GuideRecords =
        std::make_shared<std::vector<std::int32_t>>(r.guiderecords().begin(), r.guiderecords().end());
    Notify("ApplicationCMD_SCHumanRecordUpdate");
    applyAdvertBox(r);
}

void SCAccountHandler::OnSCSaveClientSet(const msg::SCSaveClientSet& msg) {
    if (msg.result()) Framework::Util::Log::Info("SCSaveClientSet Succeed");
}

void SCAccountHandler::OnSCPushTopics(const msg::SCPushTopics& msg) {
    // The raw comma lists go to the model, while the hooks get one topic at a time. New topics are
    // handled before cancelled ones, so a topic named in both is subscribed first and then
    // unsubscribed.
    PlayerInfoModel::Instance().NewTopics(msg.newtopics());
    PlayerInfoModel::Instance().CancelTopics(msg.canceltopics());
    if (!msg.newtopics().empty())
        for (const auto& topic : Split(msg.newtopics())) StateHooks::SubScriptToTopic(topic);
    if (!msg.canceltopics().empty())
        for (const auto& topic : Split(msg.canceltopics())) StateHooks::UnSubScriptToTopic(topic);
}

void SCAccountHandler::OnSCObtainFacebookReward(const msg::SCObtainFacebookReward& msg) {
    if (!msg.result()) return;
    StateHooks::CurrencyChange({"changeValue", "50", "goodsName", "FACKBOOK"});
    Notify("ApplicationCMD_SDK_GETFACEBOOK_AWARD");
}

void SCAccountHandler::OnSCObtainVipDailyReward(const msg::SCObtainVipDailyReward& msg) {
    if (msg.result()) StateHooks::ForwardToFeature(msg);
}

void SCAccountHandler::OnSCGameRate(const msg::SCGameRate& msg) {
    if (msg.raterecord() == 0) StateHooks::AddMessage(1000, {}, false);
}

void SCAccountHandler::OnSCKickPlayer(const msg::SCKickPlayer& msg) {
    // Code -11 hands over to KickPlayer, while -12 lets the player come back with a reconnect.
    // Other codes show nothing.
    if (msg.resultcode() == -11)
        Dialog("reconnect_title_server_admin_modification", "reconnect_message_server_admin_modification",
               "UI_Window_HeroLevelUpResult_04", [] { NetConnectManager::Instance().KickPlayer(); });
    else if (msg.resultcode() == -12)
        Dialog("reconnect_title_server_idle", "reconnect_message_server_idle", "UI_Window_HeroLevelUpResult_04",
               [] { NetConnectManager::Instance().ReConnectServer(); });
}

void SCAccountHandler::OnSCWatchVideoAdver(const msg::SCWatchVideoAdver& msg) {
    if (msg.errorcode() == 0) {
        // 0 and -1 both settle the claim by storing 1. Any other code leaves the flag as it was,
        // so ReclaimAdReward can ask again after a reconnect.
        engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 1);
        ShowReward(FromRewardVideo, msg.dropinfo());
    } else if (msg.errorcode() == -1) {
        engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 1);
        engine::EngineLog::Error("Reward Video get reward  not time yet ");
    }
}

void SCAccountHandler::OnSCInviteInfoMsg(const msg::SCInviteInfoMsg& msg) {
    StateHooks::InviteInfo(msg);
}

void SCAccountHandler::OnSCGetInviteReward(const msg::SCGetInviteReward& msg) {
    if (msg.ret() == 1) {
        WindowParams::FriendReward param;
        param.DDropInfo = msg.dropinfo();
        StateHooks::ShowWindow(2902, std::move(param));
        return;
    }
    engine::EngineLog::Log("GetInviteReward ret====" + std::to_string(msg.ret()));
    // A refused claim takes down the invite message that PlayerModel::SetLevel adds under the same
    // 750.
    StateHooks::RemoveMessage(750);
}

void SCAccountHandler::OnSCInvitePushMsg(const msg::SCInvitePushMsg& msg) {
    const PlayerModel& pd = PlayerModel::Instance();
    const std::string level = std::to_string(pd.Level);
    // Each outcome reports its own collection id with the invite code and level. Code 1052 has an
    // id to itself; the other failures share 430010 and so pass the code along as the last
    // argument.
    if (msg.ret() == 0) {
        StateHooks::LoadInviteCollection(430005, pd.inviteCode, level, "");
        return;
    }
    engine::EngineLog::Error("OnSCInvitePushMsg === ret===" + std::to_string(msg.ret()));
    NotificationManager::Instance().Notify("ApplicationCMD_INVITE_INFO_FAILED", static_cast<int>(msg.ret()));
    if (msg.ret() == 1052) StateHooks::LoadInviteCollection(430011, pd.inviteCode, level, "");
    else StateHooks::LoadInviteCollection(430010, pd.inviteCode, level, std::to_string(msg.ret()));
}

void SCAccountHandler::OnSCObtainVideoAdverBoxReward(const msg::SCObtainVideoAdverBoxReward& msg) {
    if (msg.errorcode() != 0) {
        engine::EngineLog::Error("OnSCObtainVideoAdverBoxReward ======" + std::to_string(msg.errorcode()));
        return;
    }
    ShowReward(FromRewardVideo, msg.dropinfo());
}

void SCAccountHandler::OnSCWatchVideoAdverStart(const msg::SCWatchVideoAdverStart& msg) {
    if (msg.errorcode() == 0) {
        // The claim after the video is sent only while a reward is pending: mark it now.
        AdNetManager::Instance().ReadyGetReward();
        Notify("ApplicationCMD_START_PLAY_REWARD_VIDEO");
        StateHooks::ShowRewaredAd();
        StateHooks::HideWindow(2701);
    } else if (msg.errorcode() == -1) {
        NetServices::Tips().ShowErrorTip(NetServices::GetLanguageText("video_lose_notice_desc_001"), 0.0f, false, 1.0f);
        engine::EngineLog::Error("Reward Video is cd ing");
    }
}

void SCAccountHandler::OnSCReportChat(const msg::SCReportChat& msg) {
    if (msg.ret() == 0) engine::EngineLog::Log("ReportChat success");
    else engine::EngineLog::Error("ReportChat failed");
    // The chat's report window tells the player how the report went.
    NotificationManager::Instance().Notify("ApplicationCMD_CHAT_REPORT_RESULT", msg.ret());
}

void SCAccountHandler::OnSCWatchAdverRewardStart(const msg::SCWatchAdverRewardStart& msg) {
    if (msg.errorcode() == 0) {
        // Every place's video is played by the host, and its reward marked pending for the claim.
        AdNetManager::Instance().ReadyGetReward();
        Notify("ApplicationCMD_START_PLAY_REWARD_VIDEO");
        StateHooks::ShowRewaredAd();
        return;
    }
    // Every code other than 0 gets a tip here: -7 the one about full food, the rest the same text
    // that OnSCWatchVideoAdverStart shows for -1.
    if (msg.errorcode() == -7) NetServices::ShowKeyTip("collect_food_full_tips", 400.0f);
    else NetServices::Tips().ShowErrorTip(NetServices::GetLanguageText("video_lose_notice_desc_001"), 0.0f, false, 1.0f);
    engine::EngineLog::Error("Reward Video is cd ing===" + std::to_string(msg.errorcode()));
}

void SCAccountHandler::OnSCWatchAdverReward(const msg::SCWatchAdverReward& msg) {
    // Stored before the code is checked: a refused claim is settled too and is not asked for again
    // on the next reconnect, unlike in OnSCWatchVideoAdver, where only 0 and -1 settle it.
    engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 1);
    if (msg.errorcode() != 0) {
        engine::EngineLog::Log("huoqujiangli shi bai===" + std::to_string(msg.errorcode()));
        return;
    }
    // A type outside the three handled below still reaches the success notification, only without
    // a window or tip of its own.
    const auto type = static_cast<AdType>(msg.adtype());
    if (type == AdType::WatchTower) {
        // A watch tower reward with neither food nor iron shows the tip about full food in place
        // of an empty reward window.
        if (msg.dropinfo().food() != 0 || msg.dropinfo().iron() != 0) ShowReward(FromRewardVideoWatchTower, msg.dropinfo());
        else NetServices::ShowKeyTip("collect_food_full_tips", 400.0f);
    } else if (type == AdType::Pve || type == AdType::OutOfEnergy) {
        // The figure shown is the server's changeenergy put into the text template. It is display
        // only: the stored energies are not changed in this handler but by SCHumanUpdate.
        StateHooks::ShowRevertEnergyTip(NetServices::GetLanguageText(type == AdType::Pve ? "ad_key3" : "ad_key4"),
                                        engine::Format(NetServices::GetLanguageText("tower_add_number_txt_001"),
                                                       msg.changeenergy()),
                                        0.0f);
    }
    NotificationManager::Instance().Notify("ApplicationCMD_GET_AD_REWARD_SUCCESS", static_cast<int>(msg.adtype()));
    engine::EngineLog::Log("huoqujiangli cheng gong===" + std::to_string(msg.adtype()));
}

void SCAccountHandler::OnSCHumanAdinfoUpdate(const msg::SCHumanAdinfoUpdate& msg) {
    StateHooks::ForwardToFeature(msg);
}
