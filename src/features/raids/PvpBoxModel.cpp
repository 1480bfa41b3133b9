#include "features/raids/PvpBoxModel.h"

#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "protocol/schema/battle.pb.h"
#include "ui/NotificationManager.h"

void PvpBoxModel::SCPvpBattleBoxUpdate(const msg::SCPvpBattleBoxUpdate& msg) {
    status_ = msg.status();
    // The box's count of wins cannot be below none ("-3/10" is no progress).
    progress_ = NumHelper::Count32(msg.progress());
    trigger_ = msg.triggertime();
    NotificationManager::Instance().Notify("ApplicationCMD_PvpBox");
}

void PvpBoxModel::CSOpenPvpBattleBox() {
    msg::CSOpenPvpBattleBox request;
    Functions::Net::Send(request, true);
}
