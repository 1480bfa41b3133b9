/*
 * Connects the mail, invite and ranking code to the rest of the client at startup. Start hands the
 * message handlers to the network layer, then installs callbacks through which the HUD, the
 * network services and the shared state reach the social models. Those callbacks look the model up
 * when they run, so they give its current values and not those at startup. Windows and tour stops
 * are registered last.
 */
#include "features/social/SocialFeature.h"

#include <memory>

#include "features/WindowSharedMembers.h"
#include "features/hud/HudSources.h"
#include "features/social/mail/EmailModel.h"
#include "features/social/mail/InviteModel.h"
#include "features/social/mail/SCMailHandler.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "features/social/rank/RankModel.h"
#include "features/social/rank/SCRankingHandler.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"
#include "state/SCCommonHandler.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
// A new account's mailbox is asked for as soon as its login completes, so its badge shows.
void AfterLogin() { EmailModel::Instance().FetchSilently(); }

// One static object serves both the Remove and the Add in Start, so the two calls name the same
// subscription. It copies the player's current ID and name into the rank model.
const MsgCallbackForVoid& OnPlayerInfo() {
    static const MsgCallbackForVoid renamed(&RankModel::Instance(), 1, [] {
        const PlayerModel& player = PlayerModel::Instance();
        RankModel::Instance().RenameOwn(player.ID, player.Name);
    });
    return renamed;
}
}  // namespace

void SocialFeature::Start() {
    MessageManger::Add(std::make_unique<SCMailHandler>());
    MessageManger::Add(std::make_unique<SCRankingHandler>());
    NetServices::EmailModelClearData.Install([] { EmailModel::Instance().ClearData(); });
    StateHooks::InviteInfo.Install([](const msg::SCInviteInfoMsg& m) { InviteModel::Instance().SCInviteInfoMsg(&m); });
    StateHooks::InviteIntroducer.Install([] { return InviteModel::Instance().introducer; });
    StateHooks::InviteIntroducerRewardIndex.Install([] { return InviteModel::Instance().introducerRewardIndex; });
    StateHooks::RequestAllRankData.Install([] { RankNetManager::Instance().RequestAllRankData(); });
    HudSources::GetOperationMail = [] { EmailModel::Instance().GetOperationMail(); };
    HudSources::SetEmailIsGet = [](bool isGet) {
        if (isGet)
            EmailModel::Instance().IsGet = true;
        else
            EmailModel::Instance().OnHudInit();
    };
    // The value travels in a std::any, so a reader has to cast it to the exact type of Name.
    window_shared::Add("Window_ChangeNameScript.Name", [] { return std::any(Window_ChangeNameScript::Name); });
    // Removing before adding keeps a repeated Start from leaving two login callbacks, which would
    // fetch the mailbox twice.
    SCCommonHandler::OnConnectSucceed.Remove(&AfterLogin);
    SCCommonHandler::OnConnectSucceed.Add(&AfterLogin);
    NotificationManager::Instance().Remove(ApplicationCMD::CHANGE_PLAYER_INFO, OnPlayerInfo());
    NotificationManager::Instance().Add(ApplicationCMD::CHANGE_PLAYER_INFO, OnPlayerInfo());
    addWindows();
    addTourStops();
}
