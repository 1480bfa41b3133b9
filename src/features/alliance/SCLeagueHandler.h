/*
 * Declares one private method for each message type it takes, each receiving the parsed protobuf
 * message by const reference, so a handler can read a message but not alter it. The class names
 * itself as HandlerTable's template argument, which lets the base work with member functions of
 * exactly this type. Start is static, so a caller needs no instance of its own to call it.
 */
#pragma once
#include "protocol/schema/alliance.pb.h"
#include "state/HandlerTable.h"

// The alliance's server messages, handed unchanged to AllianceModel.
class SCLeagueHandler : public HandlerTable<SCLeagueHandler> {
public:
    SCLeagueHandler();
    static void Start();

private:
    void OnSCLeagueInit(const msg::SCLeagueInit& msg);
    void OnSCLeagueUpdate(const msg::SCLeagueUpdate& msg);
    void OnSCLeagueSearch(const msg::SCLeagueSearch& msg);
    void OnSCCreateLeague(const msg::SCCreateLeague& msg);
    void OnSCLeagueRequest(const msg::SCLeagueRequest& msg);
    void OnSCLeagueRequestAccept(const msg::SCLeagueRequestAccept& msg);
    void OnSCLeagueRequestReject(const msg::SCLeagueRequestReject& msg);
    void OnSCLeagueLeave(const msg::SCLeagueLeave& msg);
    void OnSCLeagueKick(const msg::SCLeagueKick& msg);
    void OnSCLeagueChangeRank(const msg::SCLeagueChangeRank& msg);
    void OnSCLeagueDismiss(const msg::SCLeagueDismiss& msg);
    void OnSCLeagueChangeSetting(const msg::SCLeagueChangeSetting& msg);
    void OnSCLeagueNotice(const msg::SCLeagueNotice& msg);
    void OnSCLeagueChangeLabel(const msg::SCLeagueChangeLabel& msg);
    void OnSCGetLeagueInfo(const msg::SCGetLeagueInfo& msg);
    void OnSCCanRequest(const msg::SCCanRequest& msg);
    void OnSCLeagueBossResultMsg(const msg::SCLeagueBossResultMsg& msg);
};
