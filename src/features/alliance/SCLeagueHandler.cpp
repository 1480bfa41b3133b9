/*
 * Takes the alliance's own server messages, such as membership, requests, ranks and settings, and
 * hands them to AllianceModel. The constructor ties message ids to methods, and Start registers
 * the handler. The methods keep no state and decide nothing themselves; the init message alone
 * also notifies the interface from here.
 */
#include "features/alliance/SCLeagueHandler.h"

#include <memory>

#include "features/alliance/AllianceModel.h"
#include "protocol/MsgDef.h"
#include "ui/NotificationManager.h"

// A new message needs both a method and a line here, since a method that is not bound is not
// reached through the table. Each id must be paired with the method taking that same message type.
SCLeagueHandler::SCLeagueHandler() {
    using D = msg::MsgDef;
    bind(D::SCLeagueInit, &SCLeagueHandler::OnSCLeagueInit);
    bind(D::SCLeagueUpdate, &SCLeagueHandler::OnSCLeagueUpdate);
    bind(D::SCLeagueSearch, &SCLeagueHandler::OnSCLeagueSearch);
    bind(D::SCCreateLeague, &SCLeagueHandler::OnSCCreateLeague);
    bind(D::SCLeagueRequest, &SCLeagueHandler::OnSCLeagueRequest);
    bind(D::SCLeagueRequestAccept, &SCLeagueHandler::OnSCLeagueRequestAccept);
    bind(D::SCLeagueRequestReject, &SCLeagueHandler::OnSCLeagueRequestReject);
    bind(D::SCLeagueLeave, &SCLeagueHandler::OnSCLeagueLeave);
    bind(D::SCLeagueKick, &SCLeagueHandler::OnSCLeagueKick);
    bind(D::SCLeagueChangeRank, &SCLeagueHandler::OnSCLeagueChangeRank);
    bind(D::SCLeagueDismiss, &SCLeagueHandler::OnSCLeagueDismiss);
    bind(D::SCLeagueChangeSetting, &SCLeagueHandler::OnSCLeagueChangeSetting);
    bind(D::SCLeagueNotice, &SCLeagueHandler::OnSCLeagueNotice);
    bind(D::SCLeagueChangeLabel, &SCLeagueHandler::OnSCLeagueChangeLabel);
    bind(D::SCGetLeagueInfo, &SCLeagueHandler::OnSCGetLeagueInfo);
    bind(D::SCCanRequest, &SCLeagueHandler::OnSCCanRequest);
    // The hunt's state arrives with the alliance pushes; this reply changes nothing.
    consume(D::SCLeagueBossInfo);
    // Unlike the hunt's info reply above, the result of a hunt is passed on to the model.
    bind(D::SCLeagueBossResultMsg, &SCLeagueHandler::OnSCLeagueBossResultMsg);
}

// MessageManger becomes the owner of the handler. Nothing here guards against a second call, which
// would add a second handler for the same ids.
void SCLeagueHandler::Start() { MessageManger::Add(std::make_unique<SCLeagueHandler>()); }

// The main interface re-checks its buttons after the model has taken the alliance.
void SCLeagueHandler::OnSCLeagueInit(const msg::SCLeagueInit& msg) {
    AllianceModel::Instance().SCLeagueInit(msg);
    // Sent any earlier, the notification would have its listeners check the buttons against the
    // alliance state from before this message.
    NotificationManager::Instance().Notify("ApplicationCMD_CheckMainUIFunctionBtnOpen");
}
// No button check is requested from here after an update; whatever must be redrawn then is left to
// the model's side.
void SCLeagueHandler::OnSCLeagueUpdate(const msg::SCLeagueUpdate& msg) { AllianceModel::Instance().SCLeagueUpdate(msg); }
void SCLeagueHandler::OnSCLeagueSearch(const msg::SCLeagueSearch& msg) { AllianceModel::Instance().SCLeagueSearch(msg); }
void SCLeagueHandler::OnSCCreateLeague(const msg::SCCreateLeague& msg) { AllianceModel::Instance().SCCreateLeague(msg); }
void SCLeagueHandler::OnSCLeagueRequest(const msg::SCLeagueRequest& msg) { AllianceModel::Instance().SCLeagueRequest(msg); }
void SCLeagueHandler::OnSCLeagueRequestAccept(const msg::SCLeagueRequestAccept& msg) { AllianceModel::Instance().SCLeagueRequestAccept(msg); }
void SCLeagueHandler::OnSCLeagueRequestReject(const msg::SCLeagueRequestReject& msg) { AllianceModel::Instance().SCLeagueRequestReject(msg); }
void SCLeagueHandler::OnSCLeagueLeave(const msg::SCLeagueLeave& msg) { AllianceModel::Instance().SCLeagueLeave(msg); }
void SCLeagueHandler::OnSCLeagueKick(const msg::SCLeagueKick& msg) { AllianceModel::Instance().SCLeagueKick(msg); }
void SCLeagueHandler::OnSCLeagueChangeRank(const msg::SCLeagueChangeRank& msg) { AllianceModel::Instance().SCLeagueChangeRank(msg); }
void SCLeagueHandler::OnSCLeagueDismiss(const msg::SCLeagueDismiss& msg) { AllianceModel::Instance().SCLeagueDismiss(msg); }
void SCLeagueHandler::OnSCLeagueChangeSetting(const msg::SCLeagueChangeSetting& msg) { AllianceModel::Instance().SCLeagueChangeSetting(msg); }
// The model takes this one by pointer and the others in this handler by reference. The message
// still belongs to the caller and is not null.
void SCLeagueHandler::OnSCLeagueNotice(const msg::SCLeagueNotice& msg) { AllianceModel::Instance().SCLeagueNotice(&msg); }
void SCLeagueHandler::OnSCLeagueChangeLabel(const msg::SCLeagueChangeLabel& msg) { AllianceModel::Instance().SCLeagueChangeLabel(msg); }
void SCLeagueHandler::OnSCGetLeagueInfo(const msg::SCGetLeagueInfo& msg) { AllianceModel::Instance().SCGetLeagueInfo(msg); }
void SCLeagueHandler::OnSCCanRequest(const msg::SCCanRequest& msg) { AllianceModel::Instance().SCCanRequest(msg); }
// The counterpart of the consumed SCLeagueBossInfo: this message does reach the model, which does
// all the work on it.
void SCLeagueHandler::OnSCLeagueBossResultMsg(const msg::SCLeagueBossResultMsg& msg) { AllianceModel::Instance().SCLeagueBossResultMsg(msg); }
