/*
 * Binds each activity message to a method that passes it on through Model(), a shared set of hooks
 * the activity models fill in. Calendar cells are cleaned of negative figures on the way. Replies
 * with a verdict are checked first: a refusal is logged and told to the player and the method ends
 * without a model call, while a success goes to a model or out as a notification.
 */
#include "features/gifts/SCActivityHandler.h"

#include <algorithm>
#include <string>

#include "engine/EngineLog.h"
#include "protocol/MsgDef.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ShellConstants.h"

namespace {

// A refused tarot or wheel reply reports its code, and the player is told it failed.
void Refused(const char* what, std::int32_t code) {
    engine::EngineLog::Error(std::string(what) + " Error Code=" + std::to_string(code));
    RefusalTip::Tell();
}

// The cells as the calendars keep them: a day number and a bought count are counted from
// nothing, so that no cell shows a negative figure.
std::vector<msg::DDailyGrid> Cells(const google::protobuf::RepeatedPtrField<msg::DDailyGrid>& grids) {
    // The message is const, so the cells are copied and the copies corrected: a day of -1 becomes
    // 0 and a bought count of -3 becomes 0. An absent bought count stays absent, because setting
    // it would make has_buyedamount() true.
    std::vector<msg::DDailyGrid> cells(grids.begin(), grids.end());
    for (msg::DDailyGrid& cell : cells) {
        for (int& day : *cell.mutable_gridnum()) day = std::max(day, 0);
        if (cell.has_buyedamount()) cell.set_buyedamount(std::max(cell.buyedamount(), 0));
    }
    return cells;
}

}  // namespace

// Only the four points store hooks get a reason for being empty; the other hooks keep just the
// name given in the header.
SCActivityHandler::Models::Models() {
    const auto awaits = [](auto& hook, const char* model) { hook.SetAbsentReason(std::string("the ") + model + " is not built yet"); };
    awaits(SCRechargePointInit, "points store model");
    awaits(SCRechargePointUpdate, "points store model");
    awaits(SCPointStoreBuyResult, "points store model");
    awaits(SCReceiveRechargeRewardResult, "points store model");
}

// The hooks are built on the first call, so a model can install its entries before or after a
// handler is constructed, and every caller gets the same set.
SCActivityHandler::Models& SCActivityHandler::Model() {
    static Models models;
    return models;
}

SCActivityHandler::SCActivityHandler() {
    using D = msg::MsgDef;
    using H = SCActivityHandler;
    // Each id is paired with the method that takes the message of the same name. A new message
    // needs its line here as well as its method.
    bind(D::SCCalendarGiftInit, &H::OnSCCalendarGiftInit);
    bind(D::SCCalendarGiftUpdate, &H::OnSCCalendarGiftUpdate);
    bind(D::SCActivityClose, &H::OnSCActivityClose);
    bind(D::SCActivityTarotInit, &H::OnSCActivityTarotInit);
    bind(D::SCActivityTarotUpdate, &H::OnSCActivityTarotUpdate);
    bind(D::SCActivityTarotSelectPool, &H::OnSCActivityTarotSelectPool);
    bind(D::SCActivityTarotStart, &H::OnSCActivityTarotStart);
    bind(D::SCActivityTarotOpen, &H::OnSCActivityTarotOpen);
    bind(D::SCActivityTarotReset, &H::OnSCActivityTarotReset);
    bind(D::SCLuckyWheelReward, &H::OnSCLuckyWheelReward);
    bind(D::SCLuckyWheelInit, &H::OnSCLuckyWheelInit);
    bind(D::SCLuckyWheelUpdate, &H::OnSCLuckyWheelUpdate);
    bind(D::SCRechargePointInit, &H::OnSCRechargePointInit);
    bind(D::SCRechargePointUpdate, &H::OnSCRechargePointUpdate);
    bind(D::SCPointStoreBuyResult, &H::OnSCPointStoreBuyResult);
    bind(D::SCReceiveRechargeRewardResult, &H::OnSCReceiveRechargeRewardResult);
}

void SCActivityHandler::OnSCCalendarGiftInit(const msg::SCCalendarGiftInit& msg) {
    // The end time goes before the start time. Both are 64-bit integers, so swapping them would
    // still compile.
    Model().OnSCCalendarGiftInit(msg.sn(), msg.activitytype(), msg.endtime(), msg.starttime(), Cells(msg.grids()));
}

void SCActivityHandler::OnSCCalendarGiftUpdate(const msg::SCCalendarGiftUpdate& msg) {
    Model().OnSCCalendarGiftUpdate(Cells(msg.grids()));
}

void SCActivityHandler::OnSCActivityClose(const msg::SCActivityClose& msg) { Model().OnSCActivityClose(msg.sn()); }
void SCActivityHandler::OnSCActivityTarotInit(const msg::SCActivityTarotInit& msg) { Model().SCActivityTarotInit(msg); }
void SCActivityHandler::OnSCActivityTarotUpdate(const msg::SCActivityTarotUpdate& msg) { Model().SCActivityTarotUpdate(msg); }

void SCActivityHandler::OnSCActivityTarotSelectPool(const msg::SCActivityTarotSelectPool& msg) {
    // In the tarot replies a ret of 0 means success and any other value is the code to report. The
    // early return keeps a refused choice from opening the tarot or clearing the selected rewards.
    if (msg.ret() != 0) return Refused("SCActivityTarotSelectPool", msg.ret());
    Model().OpenTarot();
    Model().ClearSelectRewardList();
}

void SCActivityHandler::OnSCActivityTarotStart(const msg::SCActivityTarotStart& msg) {
    if (msg.ret() != 0) return Refused("SCActivityTarotStart", msg.ret());
    // A successful start touches no model; the notification alone carries it on.
    NotificationManager::Instance().Notify("ApplicationCMD_TarotShuffle");
}

void SCActivityHandler::OnSCActivityTarotOpen(const msg::SCActivityTarotOpen& msg) {
    if (msg.ret() != 0) return Refused("OnSCActivityTarotOpen", msg.ret());
    // A card opened without its number would turn no card over: the player is told, nothing turns.
    if (!msg.has_opensn()) return RefusalTip::Unusable("SCActivityTarotOpen", "an opened card without its number");
    // The presence test above matters because an unset number would read as its default and could
    // not be told from a sent one.
    NotificationManager::Instance().Notify("ApplicationCMD_TarotOpen", msg.opensn());
}

void SCActivityHandler::OnSCActivityTarotReset(const msg::SCActivityTarotReset& msg) {
    if (msg.ret() != 0) return Refused("OnSCActivityTarotReset", msg.ret());
    // An accepted reset ends in the same two model calls, in the same order, as an accepted pool
    // choice.
    Model().OpenTarot();
    Model().ClearSelectRewardList();
}

void SCActivityHandler::OnSCLuckyWheelReward(const msg::SCLuckyWheelReward& msg) {
    // Here the verdict is a bool where true means success, the reverse of the tarot's ret, and the
    // code comes from a separate field.
    if (!msg.result()) {
        Refused("OnSCLuckyWheelReward", msg.errorcode());
        // The wheel waiting for this spin's reward stops waiting.
        return NotificationManager::Instance().NotifyImmediate(ApplicationCMD::LUCKY_WHEEL_REFUSED);
    }
    Model().OnScLuckyWheelReward(msg);
}

void SCActivityHandler::OnSCLuckyWheelInit(const msg::SCLuckyWheelInit& msg) { Model().OnSCLuckyWheelInit(msg); }
void SCActivityHandler::OnSCLuckyWheelUpdate(const msg::SCLuckyWheelUpdate& msg) { Model().OnSCLuckyWheelUpdate(msg); }
void SCActivityHandler::OnSCRechargePointInit(const msg::SCRechargePointInit& msg) { Model().SCRechargePointInit(msg); }
void SCActivityHandler::OnSCRechargePointUpdate(const msg::SCRechargePointUpdate& msg) { Model().SCRechargePointUpdate(msg); }
void SCActivityHandler::OnSCPointStoreBuyResult(const msg::SCPointStoreBuyResult& msg) { Model().SCPointStoreBuyResult(msg); }
void SCActivityHandler::OnSCReceiveRechargeRewardResult(const msg::SCReceiveRechargeRewardResult& msg) {
    Model().SCReceiveRechargeRewardResult(msg);
}
