/*
 * Keeps the equipment store and its badges in step with the server and plays the result of
 * levelling and ranking up. Server records are first turned into EquipData through BuildEquip; the
 * init and update pushes then write them to EquipModel. The two upgrade replies do not store the
 * new piece: they compare it with the old one and open an animation window, whose callback opens
 * the result window. The old piece comes from the store or from the record the upgrade window
 * shares, read through KeptRecord.
 */
#include "state/SCEquipHandler.h"

#include "net/NetServices.h"
#include "protocol/MsgDef.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "state/StoreLoad.h"
#include "state/WindowParams.h"
#include "ui/HongDianType.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"

namespace {
using D = msg::MsgDef;

// Handed to BuildRecord and BuildRecords as the builder; the result of InitData tells them whether
// the record could be used.
bool BuildEquip(EquipData& piece, const msg::DEquipInfo& d) {
    return piece.InitData(d);
}

void NotifyEquipChange() {
    NotificationManager::Instance().Notify("ApplicationCMD_EQUIP_HEROUP");
    NotificationManager::Instance().Notify("ApplicationCMD_HERO_EQUIPUPDATE");
}

// The tip of a refused level-up by its code; a code without one of its own gets the plain failure.
std::string_view UpgradeRefusalKey(std::int32_t code) {
    switch (code) {
        case 4: return "equip_ui_desc_08";
        case 6: return "equip_ui_desc_10";
        case 8: return "equip_ui_desc_12";
        case 9: return "equip_ui_desc_13";
        case 12: return "装备背包已满";
        case 13: return "无可穿戴装备";
        default: return RefusalTip::kFailed;
    }
}

// Reads a record that a window has shared under this name. The pointer form of any_cast gives null
// rather than throwing when the value is empty or of another type, so callers must expect nullptr.
// The result points to the same object the window shares, not to a copy.
std::shared_ptr<EquipData> KeptRecord(const std::string& member) {
    const std::any kept = StateHooks::WindowShared(member);
    const auto* piece = std::any_cast<std::shared_ptr<EquipData>>(&kept);
    return piece ? *piece : nullptr;
}
}  // namespace

SCEquipHandler::SCEquipHandler() {
    bind(D::SCEquipInit, &SCEquipHandler::OnSCEquipInit);
    bind(D::SCEquipUpdate, &SCEquipHandler::OnSCEquipUpdate);
    bind(D::SCEquipHeroUp, &SCEquipHandler::OnSCEquipHeroUp);
    bind(D::SCEquipHeroDown, &SCEquipHandler::OnSCEquipHeroDown);
    bind(D::SCEquipUpgrade, &SCEquipHandler::OnSCEquipUpgrade);
    bind(D::SCEquipUpgradeRank, &SCEquipHandler::OnSCEquipUpgradeRank);
}

void SCEquipHandler::OnSCEquipInit(const msg::SCEquipInit& msg) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<EquipData>> pieces;
    // The last argument lets through only records with a non-zero configid.
    BuildRecords<EquipData>(msg.equip(), keys, pieces, BuildEquip, [](const msg::DEquipInfo& d) { return d.configid() != 0; });
    std::int32_t fresh = 0;
    for (const auto& piece : pieces)
        if (piece->IsNew) {
            // The hero badge gets the same call for each new piece, while the equipment badge gets
            // the total below: with three new pieces the first is given 1 each time and the second
            // 3.
            StateHooks::SetDianShu(HongDianType::YINGXIONG, 1, 0);
            ++fresh;
        }
    EquipModel::Instance().JiaZai(keys, pieces);
    StateHooks::SetDianShu(HongDianType::ZHUANGBEI, fresh, 0);
}

// Additions run first, then removals, then changes, so an id that is in both add and del ends up
// removed.
void SCEquipHandler::OnSCEquipUpdate(const msg::SCEquipUpdate& msg) {
    EquipModel& store = EquipModel::Instance();
    for (const msg::DEquipInfo& d : msg.add()) {
        auto piece = BuildRecord<EquipData>(d, BuildEquip);
        // One unusable record is skipped without stopping the rest, and it raises no badge.
        if (!piece) continue;
        store.Zengjia(piece->ID, piece);
        if (piece->IsNew) {
            StateHooks::SetDianShu(HongDianType::ZHUANGBEI, 1, 1);
            StateHooks::SetDianShu(HongDianType::YINGXIONG, 1, 1);
        }
    }
    for (std::int32_t id : msg.del()) {
        store.Shanchu(id);
        // Every removal lowers both badges, new piece or not; their floor of 0 keeps them from going negative.
        StateHooks::SetDianShu(HongDianType::ZHUANGBEI, 1, -1);
        StateHooks::SetDianShu(HongDianType::YINGXIONG, 1, -1);
    }
    for (const msg::DEquipInfo& d : msg.mod())
        if (auto piece = BuildRecord<EquipData>(d, BuildEquip)) store.Gengxin1ShuJu(piece->ID, piece);
}

void SCEquipHandler::OnSCEquipHeroUp(const msg::SCEquipHeroUp& msg) {
    // The model takes the reply before the notifications go out, so listeners that read the store
    // see the new state.
    EquipModel::Instance().OnSCEquipHeroUp(msg);
    NotifyEquipChange();
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void SCEquipHandler::OnSCEquipHeroDown(const msg::SCEquipHeroDown& msg) {
    // Code 12 only adds a tip; the reply still goes to the model and the notifications are still
    // sent.
    if (msg.errorcode() == 12) NetServices::ShowKeyTip("equip_ui_desc_16");
    EquipModel::Instance().OnSCEquipHeroDown(msg);
    NotifyEquipChange();
}

void SCEquipHandler::OnSCEquipUpgrade(const msg::SCEquipUpgrade& msg) {
    if (!msg.result()) {
        RefusalTip::Refused("SCEquipUpgrade", msg.errorcode(), UpgradeRefusalKey(msg.errorcode()));
        // Both failing paths send this notification and leave before any window is closed or
        // opened, so the level-up window stays up.
        return NotificationManager::Instance().NotifyImmediate(ApplicationCMD::LEVEL_UP_REFUSED);
    }
    auto fresh = msg.has_upgradeequip() ? BuildRecord<EquipData>(msg.upgradeequip(), BuildEquip) : nullptr;
    // Null covers two cases: the reply carries no record, or BuildEquip could not use it.
    if (!fresh) {
        RefusalTip::Unusable("SCEquipUpgrade", "a level-up without an equipment record the tables know");
        return NotificationManager::Instance().NotifyImmediate(ApplicationCMD::LEVEL_UP_REFUSED);
    }
    StateHooks::HideWindow(1125);
    auto old = EquipModel::Instance().KeyChaData(fresh->ID);
    // The store may no longer hold the piece, for instance after an update that deleted it; the
    // level-up window's record then serves as the old one. It can still be null.
    if (!old) old = KeptRecord("Window_EquipLevelUp.EquipData");
    WindowParams::EquipAnimation param;
    param.HeroLevelEats = StateHooks::WindowShared("Window_TroopLevelUpScript.ReturnTroopDatas");
    param.TageEquipData = fresh;
    param.OpenHeroAnimationType = static_cast<std::int32_t>(OpenHeroAnimationType::EquipLevelUp);
    // Both pointers are captured by value, which keeps the two records alive until the animation
    // calls back, even if the store has dropped them by then.
    param.CallBack = [fresh, old] {
        WindowParams::LevelUpResult result;
        result.lvelUpResultType = LvelUpResultType::Equip;
        result.OldEquipData = old;
        result.NewEquipData = fresh;
        StateHooks::ShowWindow(1845, std::move(result));
    };
    StateHooks::ShowWindow(1843, std::move(param));
}

void SCEquipHandler::OnSCEquipUpgradeRank(const msg::SCEquipUpgradeRank& msg) {
    if (!msg.result()) return;
    auto fresh = BuildRecord<EquipData>(msg.upgradeequip(), BuildEquip);
    StateHooks::HideWindow(1205);
    StateHooks::PrefetchView(ResourcePath::GetUIPrefabPath("Window_Equip/Window_EquipAscendResult"));
    // The checks are split on purpose of order: window 1205 is already hidden and the result view
    // prefetched when an unusable record ends the method here.
    if (!fresh) return;
    std::shared_ptr<EquipData> old = EquipModel::Instance().KeyChaData(fresh->ID);
    std::shared_ptr<EquipData> kept = KeptRecord("Window_EquipAscended.EquipData");
    if (!old && kept) {
        kept->Deuip.set_rank(kept->Deuip.rank() + 1);
        old = kept;
    }
    // The values are recalculated only when the piece has its table row.
    if (old && old->ConfEquipData) old->SetEquipValue();
    WindowParams::HeroAnimation param;
    param.ReqBaseDatas = StateHooks::WindowShared("Window_EquipAscended.ReqBaseDatas");
    param.OpenHeroAnimationType = OpenHeroAnimationType::EquipAscended;
    param.EquipData = fresh;
    param.NewEquipData = fresh;
    param.OldEquipData = kept;
    // Only the new piece is captured. The old one is looked up again when the animation calls
    // back, so it is whatever the window shares at that moment, or null.
    param.CallBack = [fresh] {
        WindowParams::EquipAscendResult result;
        result.NewEquipData = fresh;
        result.OldEquipData = KeptRecord("Window_EquipAscended.EquipData");
        StateHooks::ShowWindow(3104, std::move(result));
    };
    StateHooks::ShowWindow(1844, std::move(param));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
