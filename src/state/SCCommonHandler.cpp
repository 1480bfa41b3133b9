/*
 * Takes the game server's system messages and passes each one on to the place that keeps or shows
 * it. The constructor ties message ids to methods, and the methods hand the payload to the
 * connection manager, the player's clock, the switch store, a dialog or the log. The class has no
 * data fields of its own, so what a message changes lives in those singletons, in the settings
 * store or behind StateHooks. The end of the login data is passed on through the static event
 * OnConnectSucceed.
 */
#include "state/SCCommonHandler.h"

#include <utility>

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/TimeHelper.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "protocol/MsgDef.h"
#include "state/ApplicationModel.h"
#include "state/HeroModel.h"
#include "state/PlayerInfoModel.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"
#include "ui/RichTextEscape.h"
#include "ui/ShellConstants.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
using D = msg::MsgDef;
}  // namespace

// Ids given to bind reach a method of this class; ids given to consume have no method here, so
// their content is not used by this handler. A message that starts to matter needs its consume
// line turned into a bind.
SCCommonHandler::SCCommonHandler() {
    bind(D::SCInform, &SCCommonHandler::OnSCInform);
    consume(D::SCBonusInfo);
    consume(D::SCKick);
    bind(D::SCSystemError, &SCCommonHandler::OnSCSystemError);
    bind(D::SCSessionId, &SCCommonHandler::OnSCSessionId);
    consume(D::SCReconnectResult);
    consume(D::SCGameError);
    bind(D::SCPing, &SCCommonHandler::OnSCPing);
    bind(D::SCInitFinish, &SCCommonHandler::OnSCInitFinish);
    bind(D::SCNeedPushBattleMsg, &SCCommonHandler::OnSCNeedPushBattleMsg);
    bind(D::SCGameFunctionClosedMsg, &SCCommonHandler::OnSCGameFunctionClosedMsg);
    bind(D::SCGameSwitchList, &SCCommonHandler::OnSCGameSwitchList);
    bind(D::SCInformMsg, &SCCommonHandler::OnSCInformMsg);
    bind(D::SCClearBossReward, &SCCommonHandler::OnSCClearBossReward);
    consume(D::SCHumanBuffInit);
    consume(D::SCHumanBuffUpdate);
}

void SCCommonHandler::OnSCInform(const msg::SCInform& msg) {
    engine::EngineLog::Error(engine::Format("#Error# channel = {0},content = {1}", msg.channel(), msg.content()));
}

void SCCommonHandler::OnSCSystemError(const msg::SCSystemError& msg) {
    engine::EngineLog::Error(engine::Format("SCSystemError, errorCode ={0}", msg.errorcode()));
}

void SCCommonHandler::OnSCSessionId(const msg::SCSessionId& msg) {
    NetConnectManager::Instance().OnSCSessionId(msg.sessionid());
}

void SCCommonHandler::OnSCPing(const msg::SCPing& msg) {
    // A time the client cannot hold as a date would skew every count-down: the last good one stays.
    if (!TimeHelper::IsShowableServerTime(msg.date())) {
        engine::EngineLog::Warning(engine::Format(
            "SCPing: the server time {0} ms is beyond the dates the client can show; it is not taken", msg.date()));
        return;
    }
    PlayerInfoModel::Instance().LoadServerTime(msg.date());
}

void SCCommonHandler::OnSCInitFinish(const msg::SCInitFinish&) {
    // Listeners are told of the finished login data before the rank data is requested.
    EventHelper::Instance.Do(OnConnectSucceed);
    StateHooks::RequestAllRankData();
}

void SCCommonHandler::OnSCNeedPushBattleMsg(const msg::SCNeedPushBattleMsg& msg) {
    NetConnectManager::Instance().LogInfo("OnSCNeedPushBattleMsg");
    // Only a missing token becomes "-1"; a token that is present but empty is passed on as it is.
    StateHooks::SendBattleDataLocal(msg.has_battletoken() ? msg.battletoken() : std::string("-1"));
}

void SCCommonHandler::OnSCGameFunctionClosedMsg(const msg::SCGameFunctionClosedMsg&) {
    // A one-button notice on the confirm window; with no action its button closes it.
    Window_TwiceNotarizeScript::Param notice;
    notice.TitleID = NetServices::GetLanguageText("Function_close_title");
    notice.InfoID = NetServices::GetLanguageText("Function_close_text_tips");
    notice.OKID = "UI_Window_HeroLevelUpResult_04";
    notice.OpenType = OpenTwiceNotarizeType::OneOK;
    StateHooks::ShowWindow(WindowType::Window_TwiceNotarize, std::move(notice));
}

void SCCommonHandler::OnSCGameSwitchList(const msg::SCGameSwitchList& msg) {
    // The new switches must be stored first, because the version list below is read back through
    // GetSwitch.
    ApplicationModel::Instance().SetSwitch(msg.switchs());
    HeroModel::Instance().RefreshHeroData();
    const std::string versions = ApplicationModel::Instance().GetSwitch("http_request_method_lib_new_version");
    // Stays 0 unless the client's version is in the list, and is written on each switch list, so a
    // version dropped from the list goes back to 0.
    int method = 0;
    std::size_t start = 0;
    while (start <= versions.size()) {
        // Without a further ';' find gives npos, which min turns into the text's length. For
        // "1.0;1.2" the pieces are 0 to 3 and 4 to 7; start then becomes 8, past the size of 7,
        // and the loop ends. An empty list gives one empty piece.
        const std::size_t end = std::min(versions.find(';', start), versions.size());
        // Whole entries are compared, so 1.2 does not match 1.20, and a space beside the ';'
        // prevents a match.
        if (versions.substr(start, end - start) == GlobalConstants::ClientVersion) method = 1;
        start = end + 1;
    }
    engine::SettingsStore::SetInt(GlobalConstants::HttpMethod, method);
    engine::EngineLog::Log("GlobalConstants.HttpMethod======" + std::to_string(method));
    // Sent last, so that listeners find the switches and the HTTP method already updated.
    NotificationManager::Instance().Notify("ApplicationCMD_SERVER_SWITCH_UPDATE", MsgValues{});
}

void SCCommonHandler::OnSCInformMsg(const msg::SCInformMsg& msg) {
    // Channel 1 opens a dialog and needs both title and content; channel 2 shows a tip and needs
    // only content. Other channels, and messages lacking a needed text, show nothing.
    if (msg.channel() == 1 && !msg.title().empty() && !msg.content().empty())
        // Server texts go into a rich-text dialog: their markup is shown, never interpreted.
        StateHooks::SystemDialog(RichTextEscape::Escape(msg.title()), RichTextEscape::Escape(msg.content()),
                                 NetServices::GetLanguageText("UI_Window_HeroLevelUpResult_04"));
    else if (msg.channel() == 2 && !msg.content().empty())
        NetServices::Tips().ShowErrorTip(msg.content(), 0.0f, true, 1.0f);
}

void SCCommonHandler::OnSCClearBossReward(const msg::SCClearBossReward&) {
    engine::EngineLog::Log("OnSCClearBossReward=======");
}
