/*
 * Turns the server's wheel messages into state the interface reads, and reports spin results to
 * analytics. Init and update messages can replace the wheel record, with its counts raised to at
 * least zero, and they set the free-spin timer from it. Reward replies leave that record alone and
 * store the prizes instead. Updates and successful spins are announced through LUCKY_WHEEL.
 */
#include "features/gifts/WheelModel.h"

#include <algorithm>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "shell/SDKManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
// Caps the names joined into one analytics event; the rewards themselves are all kept.
constexpr std::size_t kNamedSpins = 10;
}  // namespace

WheelModel& WheelModel::Instance() {
    static WheelModel model;
    return model;
}

namespace {
// The spins and the gem tallies are counts: none reads below zero.
msg::DLuckyWheel Bounded(msg::DLuckyWheel wheel) {
    wheel.set_freecount(std::max(wheel.freecount(), 0));
    wheel.set_remindcount(std::max(wheel.remindcount(), 0));
    wheel.set_recharge(std::max(wheel.recharge(), 0));
    wheel.set_needdiamond(std::max(wheel.needdiamond(), 0));
    wheel.set_totaldiamond(std::max(wheel.totaldiamond(), 0));
    return wheel;
}
}  // namespace

void WheelModel::OnSCLuckyWheelInit(const msg::SCLuckyWheelInit& msg) {
    // An init without a wheel record keeps the one held.
    if (msg.has_luckywheelinfo()) luckyWheel = Bounded(msg.luckywheelinfo());
    timer = static_cast<std::int32_t>(luckyWheel.freeseconds());
    if (luckyWheel.freecount() > 0) MessageQueueManager::Instance().AddMessage(MessageQueueType::WheelSurf, false);
}

void WheelModel::OnSCLuckyWheelUpdate(const msg::SCLuckyWheelUpdate& msg) {
    if (msg.has_mod()) luckyWheel = Bounded(msg.mod());
    NotificationManager::Instance().Notify(ApplicationCMD::LUCKY_WHEEL);
    timer = static_cast<std::int32_t>(luckyWheel.freeseconds());
}

std::string WheelModel::DropName(const msg::DDropInfo& drop) {
    if (drop.bonus().empty()) return {};
    const msg::DBonus& bonus = drop.bonus(0);
    // The bonus type picks the table in which amounttype is looked up: 3 reads heroes, 7
    // equipment, and other types fall through to items.
    if (bonus.type() == 3) {
        const auto& row = ConfHero::Get(bonus.amounttype());
        return row ? std::string(row->name) : std::string();
    }
    if (bonus.type() == 7) {
        const auto& row = ConfEquip::Get(bonus.amounttype());
        return row ? std::string(row->name) : std::string();
    }
    const auto& row = ConfItem::Get(bonus.amounttype());
    return row ? std::string(row->name) : std::string();
}

void WheelModel::report(const std::string& spinType, bool ten, const std::string& names) const {
    SDKManager::ZorvikVukoEventSend("tga_revenue_usd",
                                    std::vector<std::string>{"spinnum", std::to_string(luckyWheel.remindcount()), "spinType", spinType,
                                                             "isTen", ten ? "true" : "false", "rouitem", names});
}

void WheelModel::OnScLuckyWheelReward(const msg::SCLuckyWheelReward& msg) {
    // A refused spin empties both prize holders and stops before spins is raised or anyone is
    // notified; the previous slot and wheel type stay.
    if (!msg.result()) {
        dDropInfos.clear();
        dDropInfo.reset();
        return;
    }
    // One holder is written per successful reply, so wheelType tells a reader which of the two is
    // fresh.
    if (msg.wheeltype() != 0) {
        dDropInfos.assign(msg.dropinfo().begin(), msg.dropinfo().end());
        std::string names;
        // A reward without a name still keeps its place in the list, as in "A,,C".
        for (std::size_t i = 0; i < dDropInfos.size() && i < kNamedSpins; ++i) names += (i ? "," : "") + DropName(dDropInfos[i]);
        report("1", true, names);
    } else {
        dDropInfo = msg.dropinfo().empty() ? std::nullopt : std::optional<msg::DDropInfo>(msg.dropinfo(0));
        // The spin is reported as free or paid by its own reply, not by the spin before it.
        if (dDropInfo) {
            // DropName looks at the first bonus alone, so each bonus is wrapped in a drop of its
            // own: a prize with three bonuses sends three events.
            for (const msg::DBonus& bonus : dDropInfo->bonus()) {
                msg::DDropInfo one;
                *one.add_bonus() = bonus;
                report(msg.free() ? "0" : "1", false, DropName(one));
            }
        }
    }
    // These fields are set before the notification, so listeners find the whole result in place.
    rewardSn = msg.lastsn();
    wheelType = msg.wheeltype();
    isFree = msg.free();
    ++spins;
    NotificationManager::Instance().Notify(ApplicationCMD::LUCKY_WHEEL);
}

// Assigning over the object keeps references from Instance() valid. spins returns to 0, and no
// notification goes out.
void WheelModel::Clear() { *this = WheelModel(); }
