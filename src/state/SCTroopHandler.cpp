/*
 * Keeps TroopModel in line with the server's troop messages and runs the window sequence after a
 * troop level-up. Init and update pushes write the store and adjust the BEIBAO badge, which the
 * item handler also uses. The level-up reply writes nothing to the store: it builds a record from
 * the reply, reads the stored one for comparison and hands both to the result window.
 */
#include "state/SCTroopHandler.h"

#include "protocol/MsgDef.h"
#include "state/StateHooks.h"
#include "state/StoreLoad.h"
#include "state/TroopData.h"
#include "state/WindowParams.h"
#include "ui/HongDianType.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ShellConstants.h"

namespace {
using D = msg::MsgDef;

bool BuildTroop(TroopData& troop, const msg::DTroop& d) {
    return troop.InitDataByDTroop(d);
}
}  // namespace

SCTroopHandler::SCTroopHandler() {
    bind(D::SCTroopInit, &SCTroopHandler::OnSCTroopInit);
    bind(D::SCTroopUpdate, &SCTroopHandler::OnSCTroopUpdate);
    bind(D::SCTroopUpgrade, &SCTroopHandler::OnSCTroopUpgrade);
    consume(D::SCTroopLock);
}

void SCTroopHandler::OnSCTroopInit(const msg::SCTroopInit& msg) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<TroopData>> troops;
    BuildRecords<TroopData>(msg.troops(), keys, troops, BuildTroop, [](const msg::DTroop&) { return true; });
    // Adds one for each new troop instead of setting a total, because the same badge also carries
    // the item count.
    for (const auto& troop : troops)
        if (troop->IsNew) StateHooks::SetDianShu(HongDianType::BEIBAO, 1, 1);
    TroopModel::Instance().JiaZai(keys, troops);
}

void SCTroopHandler::OnSCTroopUpdate(const msg::SCTroopUpdate& msg) {
    TroopModel& store = TroopModel::Instance();
    for (const msg::DTroop& d : msg.add()) {
        if (auto troop = BuildRecord<TroopData>(d, BuildTroop)) store.Zengjia(troop->ID, troop);
        StateHooks::SetDianShu(HongDianType::BEIBAO, 1, 1);
    }
    for (std::int32_t id : msg.del()) {
        // The stored record is the one that tells whether the troop was still marked new, so it is
        // fetched before Shanchu removes it.
        auto stored = store.KeyChaData(id);
        if (stored && stored->IsNew) StateHooks::SetDianShu(HongDianType::BEIBAO, 1, -1);
        store.Shanchu(id);
    }
    for (const msg::DTroop& d : msg.mod())
        if (auto troop = BuildRecord<TroopData>(d, BuildTroop)) store.Gengxin1ShuJu(troop->ID, troop);
}

void SCTroopHandler::OnSCTroopUpgrade(const msg::SCTroopUpgrade& msg) {
    if (!msg.result()) {
        RefusalTip::Refused("SCTroopUpgrade", msg.errorcode());
        return NotificationManager::Instance().NotifyImmediate(ApplicationCMD::LEVEL_UP_REFUSED);
    }
    // A reply without a troop and a troop that cannot be built both end as null, so one check
    // below covers them.
    auto fresh = msg.has_upgradetroop() ? BuildRecord<TroopData>(msg.upgradetroop(), BuildTroop) : nullptr;
    if (!fresh) {
        RefusalTip::Unusable("SCTroopUpgrade", "a level-up without a troop record the tables know");
        return NotificationManager::Instance().NotifyImmediate(ApplicationCMD::LEVEL_UP_REFUSED);
    }
    StateHooks::HideWindow(1125);
    // Looked up by the new record's ID, this is what the store holds at this moment, and it
    // becomes the "before" side of the comparison.
    auto old = TroopModel::Instance().KeyChaData(fresh->ID);
    WindowParams::EquipAnimation param;
    param.HeroData = fresh;
    param.HeroLevelEats = StateHooks::WindowShared("Window_TroopLevelUpScript.ReturnTroopDatas");
    param.OpenHeroAnimationType = 0;
    // The lambda holds both shared pointers by value, so the records stay alive until the
    // animation window calls it. Window 1126 opens only then, while 11260 opens at once.
    param.CallBack = [fresh, old] {
        WindowParams::LevelUpResult result;
        result.lvelUpResultType = LvelUpResultType::Troop;
        result.OldTroopData = old;
        result.NewTroopData = fresh;
        StateHooks::ShowWindow(1126, std::move(result));
    };
    StateHooks::ShowWindow(11260, std::move(param));
}
