/*
 * Keeps one shared record per building and answers requests and server messages against it.
 * Records live in a list in order of first arrival and in a map by building id, while a second map
 * leads from grid id to building id; all three must change together. Purchases pass through
 * buyOrUpgrade, which asks the builder queue first and then pays or offers a gem exchange.
 * SetBuildingTime takes the queue's timers into the records and announces finished steps. Other
 * models and windows learn of changes through notifications.
 */
#include "features/home/models/HomeModel.h"

#include <algorithm>

#include "assets/media/SoundManager.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfBuildingClass.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfStrongholdLimit.h"
#include "engine/EngineLog.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/HomeClock.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "net/Net.h"
#include "protocol/schema/building.pb.h"
#include "protocol/schema/resource.pb.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using home_models::Now;

void Send(protocol::Message& message, bool wait) { Functions::Net::Send(message, wait); }

void ShowFullTip(const char* key) { TipManager::Instance().ShowErrorTip(key, 400.0f, true, 1.0f); }
}  // namespace

void PlayHomeSound(int soundId) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(soundId);
}

void OpenGemShop(std::function<void()> closeCallBack) {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    shop.CloseCallBack = std::move(closeCallBack);
    UITwoManager::ShowWindow(WindowType::Window_Shop, shop);
}

HomeModel::HomeModel() {
    for (const auto& row : ConfBuilding::FirstRows())
        firstTypeConfigDict.emplace_back(static_cast<eBuildingType>(row->buildingClass), row);
}

HomeModel::Record HomeModel::SetBuilding(const msg::DCommonBuilding& building) {
    // The lookup creates an empty slot for an unknown id, so a null record means a new building.
    // The list gets the same pointer as the map, and later updates therefore reach every holder
    // without a new entry.
    Record& record = buildingDict[building.buildingid()];
    if (!record) {
        record = std::make_shared<HomeBuildingData>();
        buildingList.push_back(record);
    } else if (record->gridId != building.id()) {
        // A building moved by a record leaves its old grid free.
        auto old = grid_buildingDict.find(record->gridId);
        // The old grid is freed only while it still points to this building. If building 7 moves
        // from grid 1004 to 1008 after building 9 was recorded on 1004, the entry for 9 must
        // survive.
        if (old != grid_buildingDict.end() && old->second == building.buildingid()) grid_buildingDict.erase(old);
    }
    grid_buildingDict[building.id()] = building.buildingid();
    // Must follow the grid check above, because it overwrites the `gridId` that tells where the
    // building stood.
    record->SetBuilding(building);
    if (record->buildingType == eBuildingType::Stronghold) SetStrongholdData(record);
    // Records that arrive before the server's push has ended are stored silently; listeners hear
    // only of later ones.
    if (serverPushState == eServerPushState::End) NotificationManager::Instance().Notify("ApplicationCMD_SET_BUILDING", record);
    return record;
}

void HomeModel::SetStrongholdData(Record record) {
    strongholdData = std::move(record);
    // A null record only resets the pointer, and StrongholdLevel falls back to 1; the grid areas
    // stay as they are.
    if (!strongholdData) return;
    const std::int32_t level = strongholdData->level;
    if (level == 3 || level == 4 || level == 5 || level == 7 || level == 10)
        SDKManager::ZorvikAllEventSend("Fortress Lv" + std::to_string(level), std::nullopt);
    SDKManager::ZorvikVukoEventSend("tga_castle_levelup", std::vector<std::string>{"castlelevel", std::to_string(level)});
    HomeGridLockModel::Instance().SetUnlockArea(level);
}

ConfBuilding::RowPtr HomeModel::GetFirstConfig(eBuildingType type) const {
    for (const auto& [kind, row] : firstTypeConfigDict)
        if (kind == type) return row;
    return nullptr;
}

std::vector<ConfBuilding::RowPtr> HomeModel::GetConfigByGridType(eBuildingGrid grid) const {
    return ConfBuilding::ConstructList(static_cast<int>(grid));
}

HomeModel::Record HomeModel::GetBuildingByBId(std::int32_t buildingId) const {
    auto it = buildingDict.find(buildingId);
    return it == buildingDict.end() ? nullptr : it->second;
}

HomeModel::Record HomeModel::GetBuildingByGId(std::int32_t gridId) const {
    auto it = grid_buildingDict.find(gridId);
    // A grid without an entry is looked up as building id 0, so both cases end in the same null
    // result.
    return GetBuildingByBId(it == grid_buildingDict.end() ? 0 : it->second);
}

std::vector<HomeModel::Record> HomeModel::GetBuildings(eBuildingType type) const {
    std::vector<Record> list;
    for (const auto& record : buildingList)
        if (record->buildingType == type) list.push_back(record);
    return list;
}

std::int32_t HomeModel::GetBuildingCount(eBuildingType type) const {
    return static_cast<std::int32_t>(std::count_if(buildingList.begin(), buildingList.end(),
                                                   [type](const Record& r) { return r->buildingType == type; }));
}

std::int32_t HomeModel::GetBuildingMaxCount(eBuildingType type) const {
    // Before the stronghold's record arrives this gives the limit for level 1.
    return ConfStrongholdLimit::GetBuildingMaxCount(StrongholdLevel(), static_cast<std::int32_t>(type));
}

std::int32_t HomeModel::GetMaxLevelBuildingMaxCount(eBuildingType type) {
    return ConfStrongholdLimit::GetMaxLevelBuildingMaxCount(static_cast<std::int32_t>(type));
}

HomeModel::Record HomeModel::GetMaxLevelBuilding(eBuildingType type) const {
    if (type == eBuildingType::Stronghold) return strongholdData;
    Record best;
    for (const auto& record : buildingList)
        if (record->buildingType == type && (!best || record->level > best->level)) best = record;
    return best;
}

HomeModel::Record HomeModel::GetUpgradableBuilding(eBuildingType type) const {
    // Returned without a level check, and null until the stronghold's record has arrived.
    if (type == eBuildingType::Stronghold) return strongholdData;
    // Before the stronghold's record the level of a home without one (1) decides.
    const std::int32_t stronghold = StrongholdLevel();
    for (const auto& record : buildingList)
        if (record->buildingType == type && record->config && record->config->holdlLevel <= stronghold) return record;
    return nullptr;
}

bool HomeModel::CheckJumpUpgradableBuildingOrGrid(eBuildingType type, eBuildingGrid grid) const {
    return GetUpgradableBuilding(type) != nullptr || HomeGridLockModel::Instance().GetCanBuildGrid(grid) > 0;
}

void HomeModel::JumpUpgradableBuildingOrGrid(eBuildingType type, eBuildingGrid grid) const {
    if (Record record = GetUpgradableBuilding(type)) {
        JumpManager::Instance().Jump(eJumpType::HomeBuilding, {record->buildingId});
        return;
    }
    // With no free grid this would jump to grid 0, the case CheckJumpUpgradableBuildingOrGrid
    // rules out beforehand.
    JumpManager::Instance().Jump(eJumpType::HomeGrid, {HomeGridLockModel::Instance().GetCanBuildGrid(grid), true});
}

bool HomeModel::CheckResourceFullTip(eHarvestType type, bool isfull) const {
    const PlayerModel& player = PlayerModel::Instance();
    switch (type) {
        case eHarvestType::Food:
            // `isfull` lets the caller force the tip; otherwise the player's own stock decides.
            if (!isfull && !player.IsFoodMax()) return false;
            ShowFullTip("collect_food_full_tips");
            return true;
        case eHarvestType::Iron:
            if (!isfull && !player.IsMineralMax()) return false;
            ShowFullTip("collect_iron_full_tips");
            return true;
        case eHarvestType::All:
            // A collect of everything is stopped only when both stores are full, as one with room
            // can still take its share. `isfull` plays no part here.
            if (!player.IsFoodMax() || !player.IsMineralMax()) return false;
            ShowFullTip("collect_food_full_tips");
            return true;
        default:
            // No store to speak of: the collect stops, without an empty tip.
            return true;
    }
}

void HomeModel::buyOrUpgrade(const ConfBuilding::RowPtr& row, const std::function<void()>& send, std::int32_t exchangeType,
                             std::vector<std::int64_t> exchangeParams, std::function<void()> sent) {
    if (!row) return;
    // The closure is also handed to the builder queue check, so it copies all it needs and does
    // not rely on this call's references. Stock and cost are read inside it, so they are those of
    // the moment it runs.
    auto pay = [row, send, exchangeType, exchangeParams, sent] {
        const auto& resource = ConfGameResource::Get(row->upgradeResource);
        const std::string resType = resource ? std::string(resource->resType) : std::string();
        PlayerModel& player = PlayerModel::Instance();
        const std::int64_t held = player.GetTok(resType);
        // A cost below 0 is none: the step is paid at once, never offered as a shortfall.
        const std::int64_t cost = AmountOrNone(row->upgradeCost);
        if (held >= cost) {
            send();
            if (sent) sent();
            return;
        }
        // Food has its own price table, and every other resource is priced by the iron table.
        const auto& table = resType == "Food" ? player.TableFood : player.TableIron;
        Window_TwiceTokenConfirmForConstrustScript::Param param;
        param.ConfGameResourceSn = row->upgradeResource;
        // Only the shortfall is priced: with a cost of 1000 and 700 held, the gems cover 300.
        param.NeedGemNum = PlayerModel::GetLackTokForGem(cost - held, table);
        // On this path the exchange request takes the place of `send`, which is not called as
        // well. `sent` runs on either path, but not if the player leaves the window without
        // confirming.
        param.ac = [exchangeType, exchangeParams, sent] {
            PlayerModel::CSExchangeFunc(exchangeType, exchangeParams);
            if (sent) sent();
        };
        param.NeedTokenNum = Clamp32(cost);
        UITwoManager::ShowWindow(WindowType::Window_TwiceTokenConfirmForConstrust, param);
    };
    // When the check returns false nothing is paid here; `pay` is left to the queue model.
    if (BuildQueueModel::Instance().CheckBuildQueue(pay)) pay();
}

namespace {
std::vector<std::int64_t> ExchangeParams(std::int64_t first, std::int64_t second) {
    std::vector<std::int64_t> params{first};
    // A second value of 0 is left out: an upgrade of building 7 sends {7}, a buy of row 5 on grid
    // 1008 sends {1008, 5}.
    if (second != 0) params.push_back(second);
    return params;
}
}  // namespace

void HomeModel::CSBuyBuilding(std::int32_t confSn, std::int32_t gridId, std::function<void()> sent) {
    buyOrUpgrade(
        ConfBuilding::Get(confSn),
        [confSn, gridId] {
            msg::CSBuyBuilding request;
            request.set_confid(confSn);
            request.set_id(gridId);
            Send(request, true);
        },
        1, ExchangeParams(gridId, confSn), std::move(sent));
}

void HomeModel::CSUpgradeBuilding(std::int32_t buildingId) {
    Record record = GetBuildingByBId(buildingId);
    if (!record) return;
    buyOrUpgrade(
        record->config,
        [buildingId] {
            msg::CSUpgradeBuilding request;
            request.set_buildingid(buildingId);
            Send(request, true);
        },
        2, ExchangeParams(buildingId, 0));
}

void HomeModel::CSCollectBuilding(const Record& record) {
    if (!record) return;
    // A building that is neither watchtower nor farm is checked against the iron store.
    const eHarvestType type = record->buildingType == eBuildingType::Watchtower ? eHarvestType::All
                              : record->buildingType == eBuildingType::Farm      ? eHarvestType::Food
                                                                                 : eHarvestType::Iron;
    if (CheckResourceFullTip(type, false)) return;
    msg::CSCollectBuilding request;
    request.set_buildingid(record->buildingId);
    Send(request, false);
    // Plays the harvest at once instead of waiting for the answer. The waiting amount itself
    // changes only when SCBuildingCurrencyChanged brings the server's remainder.
    if (record->IsResBuilding()) FakeCollect(*record);
}

void HomeModel::FakeCollect(HomeBuildingData& record) {
    const PlayerModel& player = PlayerModel::Instance();
    const bool mine = record.buildingType == eBuildingType::Mine;
    const eHarvestType type = mine ? eHarvestType::Iron : eHarvestType::Food;
    const std::int64_t room = mine ? player.Max_Mineral() - player.Mineral : player.Max_Food() - player.Food;
    // Only what fits is shown: with 350 waiting and a stock of 4800 out of 5000, 200 fly. A store
    // that is full or over its limit leaves no room, and the check below ends the call before the
    // tap time is set.
    const std::int64_t amount = std::min(record.CurrentCollect(), room);
    if (amount < 1) return;
    record.SetClickReapTime();
    auto& bus = NotificationManager::Instance();
    bus.Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    bus.Notify("ApplicationCMD_HARVEST_RES", type, Clamp32(amount), record.buildingId,
               HarvestIconCount(amount, record.config ? AmountOrNone(record.config->maxStoredResource1) : 0));
}

void HomeModel::SetResourceBuilding(std::int32_t buildingId, std::int64_t amount) {
    if (Record record = GetBuildingByBId(buildingId)) record->SetResource(amount);
}

void HomeModel::SCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& message) {
    Record record = GetBuildingByBId(message.buildingid());
    if (!record) return;
    // The watchtower's yield is kept by its own model, so its record here stays untouched.
    if (record->buildingType == eBuildingType::Watchtower) {
        WatchtowerModel::Instance().SCBuildingCurrencyChanged(message);
        return;
    }
    record->SetResource(message.remain());
    // Anything left after a collect is taken as a full store and forces the tip for food or iron.
    // The returned flag is not needed, as the collect has already happened.
    CheckResourceFullTip(FromWireByte<eHarvestType>(message.currencyid()), message.remain() > 0);
}

void HomeModel::CSBuildingRelocate(std::int32_t buildingId, std::int32_t targetBuildingId) {
    msg::CSBuildingRelocate request;
    request.set_buildingid(buildingId);
    request.set_targetbuildingid(targetBuildingId);
    Send(request, true);
}

void HomeModel::SCBuildingRelocate(const msg::SCBuildingRelocate& message) {
    if (!message.success()) {
        engine::EngineLog::Error("建筑换位失败");
        return;
    }
    PlayHomeSound(2013);
    Record from = GetBuildingByBId(message.frombuildingid());
    Record to = GetBuildingByBId(message.tobuildingid());
    if (from && to) {
        // Both map entries are written before the swap, because they read the old grid ids. With 7
        // on 1004 and 9 on 1008, grid 1004 now leads to 9 and 1008 to 7, and then the records
        // follow.
        grid_buildingDict[from->gridId] = to->buildingId;
        grid_buildingDict[to->gridId] = from->buildingId;
        std::swap(from->gridId, to->gridId);
    }
    // Sent even if a building is unknown, so listeners can receive a null record.
    NotificationManager::Instance().Notify("ApplicationCMD_RELOCATE_SUCESS", from, to);
}

void HomeModel::SetBuildingTime(BuildQueueData& queue) {
    Record record = GetBuildingByBId(queue.buildingId);
    if (!record) return;
    record->State = queue.queueState;
    record->timerEndTime = queue.endTime;
    record->timerTotalTime = record->config ? record->config->upgradeTime : 0;
    BuildingTipModel::Instance().SetBuildingTime(*record);
    // The rest runs only for a finished step: the queue must be idle and its end time reached.
    if (record->State != eBuildingState::Idle || Now() < record->timerEndTime) return;

    // Clears the caller's queue entry, so a later call with the same queue finds no building and
    // does not announce the step twice.
    queue.buildingId = 0;
    auto& bus = NotificationManager::Instance();
    bus.Notify("ApplicationCMD_BUILDING_UP_LV", record->buildingId);
    // Level 1 means the watchtower has just been built, not upgraded.
    if (record->buildingType == eBuildingType::Watchtower && record->level == 1)
        bus.Notify("ApplicationCMD_CheckMainUIFunctionBtnOpen");
    if (record->buildingType == eBuildingType::Stronghold) {
        if (record->level == 10 && UIOneManager::IsActive(ScreenType::HOME_SCREEN) && UITwoManager::CurrentWindow() < 0)
            TalentModel::Instance().CheckTalentDediva();
        // The record must already carry the new level: a stronghold now at 10 is reported as going
        // from 9 to 10.
        DataCollectionManager::Instance().BuildingUpgradeDataCollection(record->level - 1, record->level);
    }
    // Records are shared, so comparing pointers tells whether the open ring menu belongs to this
    // building; a menu over another one stays open.
    if (record == operateBuildingData && UITwoManager::IsOpen(WindowType::Window_BuildingOperate))
        UITwoManager::HideWindow(WindowType::Window_BuildingOperate);
    bus.Notify("ApplicationCMD_REFRESH_TOKEN");
}

void HomeModel::CSCompleteBuildingWorker(std::int32_t buildingId) {
    msg::CSCompleteBuildingWorker request;
    request.set_buildingid(buildingId);
    request.set_workerid(-1);
    Send(request, true);
}

void HomeModel::Clear() {
    buildingList.clear();
    buildingDict.clear();
    grid_buildingDict.clear();
    strongholdData.reset();
    // Back to None, so the records of the next push are again stored without notifications until
    // it ends. The first-row table is kept, since it comes from the config and not from the
    // player.
    serverPushState = eServerPushState::None;
    WatchtowerModel::Instance().Clear();
}
