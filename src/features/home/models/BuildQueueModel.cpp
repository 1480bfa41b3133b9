/*
 * Tracks the two builders and decides whether new construction can start. Server workers arrive
 * with remaining times, which are turned into absolute ends in server seconds; whether a builder
 * is busy is then worked out from the clock on each question, so no tick is needed. Every worker
 * set or removed is also passed to HomeModel, which keeps the building's timer in step. When both
 * builders are taken, CheckBuildQueue opens a dialog whose confirm button leads through
 * CheckQueueJumpCD and JumpCD to the caller's callback.
 */
#include "features/home/models/BuildQueueModel.h"

#include "config/rules/RuleMath.h"
#include "features/home/models/HomeClock.h"
#include "features/home/models/HomeModel.h"
#include "foundation/EventHelper.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "features/home/models/HomeWindowParams.h"

namespace {
using home_models::Now;

// What the skip dialog offers: the busy work with its price, end and building name.
struct BusyWork {
    // The zero defaults have a meaning: work whose building has no record keeps end 0, which
    // JumpCD takes as already over.
    std::int32_t buildingId = 0;
    std::int64_t endTime = 0;
    std::int32_t price = 0;
    std::string name;
};

// End and price come from the building's record, not from the queue, whose own endTime is not read
// here.
BusyWork WorkOf(const BuildQueueData& queue) {
    BusyWork work;
    work.buildingId = queue.buildingId;
    if (auto record = HomeModel::Instance().GetBuildingByBId(queue.buildingId)) {
        work.endTime = record->timerEndTime;
        work.price = record->JumpCDGem();
        work.name = record->name();
    }
    return work;
}
}  // namespace

// Both conditions are needed: a builder becomes free when its end passes, even before the server
// says so. With an end of 1000 it is busy at 999 and free at 1000.
bool BuildQueueData::IsBusy() const { return Now() < endTime && queueState != eBuildingState::Idle; }

bool BuildQueueData::IsActive() const { return queueType == eBuildQueueType::Free || lifeTime - Now() > 0; }

void BuildQueueData::SetQueue(const msg::DBuildingWorker& worker) {
    queueId = worker.id();
    // A worker without a building keeps the previous id, so the SetBuildingTime call that follows
    // still names the building it last worked on.
    if (worker.buildingid() >= 1) buildingId = worker.buildingid();
    queueState = FromWireByte<eBuildingState>(worker.status());
    // Held in 64 bits: an end past 2038, or far beyond it, stays ahead of now, the builder busy.
    const std::int64_t now = Now();
    // The remaining times are in milliseconds and the division drops the fraction: at 1000, a
    // lefttime of 90500 gives an end of 1090.
    endTime = now + worker.lefttime() / 1000;
    lifeTime = now + worker.leftlifetime() / 1000;
}

// Leaves buildingId, which the model still needs to update that building's timer, and lifeTime,
// since a VIP builder outlives its work.
void BuildQueueData::RemoveQueue() {
    queueState = eBuildingState::Idle;
    endTime = -1;
}

void BuildQueueData::Clear() {
    buildingId = 0;
    queueState = eBuildingState::Idle;
    endTime = -1;
    lifeTime = 0;
}

void BuildQueueModel::SetQueue(const msg::DBuildingWorker& worker) {
    // The total life time picks the slot, not the time left, so a VIP worker whose time has run
    // out still lands in the VIP queue.
    BuildQueueData& queue = worker.lifetime() != 0 ? vipQueue : freeQueue;
    queue.SetQueue(worker);
    HomeModel::Instance().SetBuildingTime(queue);
}

void BuildQueueModel::RemoveQueue(std::int32_t queueId) {
    BuildQueueData* queue = freeQueue.queueId == queueId ? &freeQueue : vipQueue.queueId == queueId ? &vipQueue : nullptr;
    if (!queue) return;
    queue->RemoveQueue();
    HomeModel::Instance().SetBuildingTime(*queue);
}

// An expired VIP builder doesn't count as idle although it has no work; with the free builder busy
// the answer is then false.
bool BuildQueueModel::IsIdle() const { return !freeQueue.IsBusy() || (vipQueue.IsActive() && !vipQueue.IsBusy()); }

// When this returns true the callback is not run: the caller goes on by itself. The callback is
// only for the path through the dialog.
bool BuildQueueModel::CheckBuildQueue(std::function<void()> callback) {
    if (IsIdle()) return true;
    if (!vipQueue.IsActive()) {
        const BusyWork work = WorkOf(freeQueue);
        Window_BuildQueueNotEnoughScriptParam param;
        param.NeedTokNum = work.price;
        param.BuildingId = work.buildingId;
        param.EndTime = work.endTime;
        // The work is captured by value, so confirming uses the price and end that were read when
        // the dialog opened.
        param.NotarizeAc = [this, work, callback] { CheckQueueJumpCD(work.price, work.buildingId, work.endTime, callback); };
        UITwoManager::ShowWindow(WindowType::Window_BuildQueueNotEnough, param);
        return false;
    }
    BusyWork work = WorkOf(freeQueue);
    // Without this check a missing VIP building would give price 0 and win the comparison.
    // Otherwise the cheaper work is offered, the free builder's on a tie: 40 against a VIP price
    // of 25 offers the VIP work.
    if (HomeModel::Instance().GetBuildingByBId(vipQueue.buildingId)) {
        BusyWork vip = WorkOf(vipQueue);
        if (vip.price < work.price) work = vip;
    }
    Window_TokTwiceNotarizeScript::Param param;
    param.TitleID = "all_builder_busy_title_001";
    param.InfoID = LanguageManager::Instance().GetLanguageText("all_builder_busy_desc_001", work.name);
    param.NotarizeID = "Btn_Name_Skip";
    param.NotarizeAc = [this, work, callback] { CheckQueueJumpCD(work.price, work.buildingId, work.endTime, callback); };
    param.CancelID = "builder_already_progress_btn_001";
    param.TokenIcon = "icon_resource_gem";
    param.TokenNum = work.price;
    param.IsGoHeroList = false;
    param.ShopAc = [] { OpenGemShop(); };
    UITwoManager::ShowWindow(WindowType::Window_TokTwiceNotarize, param);
    return false;
}

// The callback runs as soon as JumpCD agrees, which after a sent request is before the server has
// answered. The window closes either way.
void BuildQueueModel::CheckQueueJumpCD(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime,
                                       const std::function<void()>& callback) {
    if (JumpCD(gems, buildingId, endTime)) EventHelper::Instance.Do(callback);
    UITwoManager::HideWindow(WindowType::Window_TokTwiceNotarize);
}

// False means only that gems are lacking. The clock is checked first, so work that has ended
// meanwhile counts as done and sends no request.
bool BuildQueueModel::JumpCD(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime) {
    if (Now() >= endTime) return true;
    if (PlayerModel::Instance().Gem < gems) {
        GemNotEnoughTip();
        return false;
    }
    HomeModel::Instance().CSCompleteBuildingWorker(buildingId);
    return true;
}

// The guide skips the confirmation and sends at once. Otherwise finished work or missing gems end
// the call before the confirm window opens.
void BuildQueueModel::JumpCDTwiceNotariz(std::int32_t gems, std::int32_t buildingId, std::int64_t endTime) {
    if (StateHooks::IsGuide()) {
        JumpCD(gems, buildingId, endTime);
        return;
    }
    if (Now() >= endTime) return;
    if (PlayerModel::Instance().Gem < gems) {
        GemNotEnoughTip();
        return;
    }
    Window_TwiceTokenConfirmScript::Param param;
    param.Action_Confirm = [buildingId] { HomeModel::Instance().CSCompleteBuildingWorker(buildingId); };
    param.NeedGemNum = gems;
    UITwoManager::ShowWindow(WindowType::Window_TwiceTokenConfirm, param);
}

void BuildQueueModel::GemNotEnoughTip() {
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, Window_TwiceNotarizeScript::NotEnoughGems([] { OpenGemShop(); }));
}

// Gives two answers: the count through the parameter, and whether the VIP builder is active as the
// result. Free busy and VIP active but idle gives 1 and true.
bool BuildQueueModel::GetBusyQueueCount(std::int32_t& count) const {
    const bool vipActive = vipQueue.IsActive();
    count = (freeQueue.IsBusy() ? 1 : 0) + (vipActive && vipQueue.IsBusy() ? 1 : 0);
    return vipActive;
}

// The duration of an upgrade is stored in the row of the level it leads to, so the next level is
// looked up; with no such row it is 0.
std::int32_t BuildQueueModel::GetBuildQueueAllTime(const HomeBuildingData& record) {
    if (!record.config) return 0;
    const auto& next = ConfBuilding::Get(record.config->nextLevelSn);
    return next ? next->upgradeTime : 0;
}

void BuildQueueModel::SetBuildQueueSound() const {
    // A current window of 0 or more means one is open, and the sound is kept for the bare home
    // screen.
    if (!UIOneManager::IsActive(ScreenType::HOME_SCREEN) || UITwoManager::CurrentWindow() >= 0) return;
    if (freeQueue.IsBusy() || vipQueue.IsBusy()) PlayHomeSound(2011);
}

void BuildQueueModel::Clear() {
    freeQueue.Clear();
    vipQueue.Clear();
}
