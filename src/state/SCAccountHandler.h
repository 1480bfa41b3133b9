#pragma once
#include "engine/Event.h"
#include "protocol/schema/account.pb.h"
#include "state/HandlerTable.h"

// The player's account messages: the login replies, the player update and records, renames,
// kicks, push topics, rewarded adverts and invitations.
class SCAccountHandler : public HandlerTable<SCAccountHandler> {
public:
    SCAccountHandler();

    // Told once the answer to a resume is handled: true when the session goes on, false when the
    // server refused it (outside a battle the client is then back at the login window).
    inline static engine::Event<void(bool)> OnResumeAnswered;

    void OnSCLoginResult(const msg::SCLoginResult& msg);
    void OnSCCharacterLoginResult(const msg::SCCharacterLoginResult& msg);
    void OnSCAccountReconnectResult(const msg::SCAccountReconnectResult& msg);
    void OnSCChangeName(const msg::SCChangeName& msg);
    void OnSCHumanUpdate(const msg::SCHumanUpdate& msg);
    void OnSCGetPlayerInfo(const msg::SCGetPlayerInfo& msg);
    void OnSCChangeAvatar(const msg::SCChangeAvatar& msg);
    void OnSCKeyActivate(const msg::SCKeyActivate& msg);
    void OnSCHumanRecordInit(const msg::SCHumanRecordInit& msg);
    void OnSCHumanRecordUpdate(const msg::SCHumanRecordUpdate& msg);
    void OnSCSaveClientSet(const msg::SCSaveClientSet& msg);
    void OnSCPushTopics(const msg::SCPushTopics& msg);
    void OnSCObtainFacebookReward(const msg::SCObtainFacebookReward& msg);
    void OnSCObtainVipDailyReward(const msg::SCObtainVipDailyReward& msg);
    void OnSCGameRate(const msg::SCGameRate& msg);
    void OnSCKickPlayer(const msg::SCKickPlayer& msg);
    void OnSCWatchVideoAdver(const msg::SCWatchVideoAdver& msg);
    void OnSCInviteInfoMsg(const msg::SCInviteInfoMsg& msg);
    void OnSCGetInviteReward(const msg::SCGetInviteReward& msg);
    void OnSCInvitePushMsg(const msg::SCInvitePushMsg& msg);
    void OnSCObtainVideoAdverBoxReward(const msg::SCObtainVideoAdverBoxReward& msg);
    void OnSCWatchVideoAdverStart(const msg::SCWatchVideoAdverStart& msg);
    void OnSCReportChat(const msg::SCReportChat& msg);
    void OnSCWatchAdverRewardStart(const msg::SCWatchAdverRewardStart& msg);
    void OnSCWatchAdverReward(const msg::SCWatchAdverReward& msg);
    void OnSCHumanAdinfoUpdate(const msg::SCHumanAdinfoUpdate& msg);

    // A pending advert reward is claimed again after a resumed session, on the home screen only.
    static void ReclaimAdReward();

private:
    static void applyRecord(const msg::DHumanRecord& record);
    static void applyAdvertBox(const msg::DHumanRecord& record);
};
