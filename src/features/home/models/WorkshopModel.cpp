/*
 * Keeps one server record per building and derives from it a work timer, the building's tip and
 * balloon, and the price of finishing at once. Server messages change the record first and then
 * pass it to SetBuildingTimer, which turns its remaining milliseconds into end and start times in
 * seconds. Prices and remaining time are read from that timer, so they follow the clock while the
 * record's own time stands still. Requests change no local state; the change comes with the
 * server's answer. Where a building has both, running research goes before production.
 */
#include "features/home/models/WorkshopModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/rules/RuleMath.h"
#include "battle/flow/BattleHooks.h"
#include "config/rules/WorkshopFormula.h"
#include "features/home/models/HomeClock.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
using home_models::Now;

// Serves the requests that carry nothing but a building id; the message type is chosen by the
// caller.
template <class Request>
void SendFor(int buildingId, bool wait) {
    Request request;
    request.set_buildingid(buildingId);
    Functions::Net::Send(request, wait);
}
}  // namespace

// Reads only the last row, so the table must be ordered with its highest level at the end. An
// empty table gives 0.
template <class T>
int WorkshopModel<T>::MaxLevel() const {
    const auto& rows = Formula::array;
    return rows.empty() ? 0 : T::Level(*rows.Rows().back());
}

template <class T>
std::vector<typename WorkshopModel<T>::FormulaPtr> WorkshopModel<T>::GetConfFormulas(int curLevel) {
    auto list = WorkshopFormula::ListFor(Formula::array.Rows(), curLevel, [](const Formula& f) { return T::Level(f); });
    // The positions are replaced on each call and shared by all buildings, so GetWorkIndex answers
    // for the list that was asked for last.
    indexBySn = WorkshopFormula::IndexBySn(list);
    return list;
}

// Stores a copy in a new object, so anyone still holding the earlier RecordPtr keeps the old data
// and must call GetRecord again to see the new.
template <class T>
void WorkshopModel<T>::SetRecord(const Record& message) {
    auto record = std::make_shared<Record>(message);
    records[message.building().buildingid()] = record;
    SetBuildingTimer(*record);
}

template <class T>
typename WorkshopModel<T>::RecordPtr WorkshopModel<T>::GetRecord(int buildingId) const {
    auto it = records.find(buildingId);
    return it == records.end() ? nullptr : it->second;
}

template <class T>
bool WorkshopModel<T>::IsResearching(int sn) const {
    return std::find(researchIds.begin(), researchIds.end(), sn) != researchIds.end();
}

template <class T>
bool WorkshopModel<T>::IsResearchComplete(int buildingId, int sn) const {
    RecordPtr record = GetRecord(buildingId);
    return record && std::find(record->unlockids().begin(), record->unlockids().end(), sn) != record->unlockids().end();
}

// Research is looked up before production. The result is also 0 when there is no record, no work,
// or no list yet that contains the formula, so 0 alone does not show that work was found.
template <class T>
int WorkshopModel<T>::GetWorkIndex(int buildingId) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return 0;
    const int key = record->researchid() >= 1 ? record->researchid() : record->buildid() >= 1 ? record->buildid() : 0;
    auto it = indexBySn.find(key);
    return it == indexBySn.end() ? 0 : it->second;
}

// Asks whether the building is taken by something other than `buildId`. With build id 12 and no
// research, asking for 12 gives false and asking for 13 gives true. Only ids are compared, so
// finished work that has not been collected still counts.
template <class T>
bool WorkshopModel<T>::IsWorking(int buildingId, int buildId) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return false;
    return (record->researchid() > 0 && record->researchid() != buildId) || (record->buildid() > 0 && record->buildid() != buildId);
}

template <class T>
void WorkshopModel<T>::OnResearchComplete(const typename T::ResearchComplete& message) {
    RecordPtr record = GetRecord(message.buildingid());
    const int sn = T::Sn(message);
    // A completion for a research that this building is not doing is dropped.
    if (!record || record->researchid() <= 0 || record->researchid() != sn) return;
    // The research id stays set on purpose: an id with zero time is how SetBuildingTimer
    // recognises finished work and shows the balloon. OnDrawResearch clears the id later.
    record->set_researchlefttime(0);
    SetBuildingTimer(*record);
    NotificationManager::Instance().Notify(T::kResearchComplete, message);
}

template <class T>
void WorkshopModel<T>::OnDrawResearch(const typename T::DrawResearch& message) {
    const int sn = T::Sn(message);
    researchIds.erase(std::remove(researchIds.begin(), researchIds.end(), sn), researchIds.end());
    // An unlocked formula holds for every building, so it is added to all records, while the
    // research itself is cleared only where it was running. The search before adding keeps a
    // repeated message from entering the id twice.
    for (auto& [id, record] : records) {
        if (record->researchid() > 0 && record->researchid() == sn) {
            record->set_researchid(0);
            record->set_researchlefttime(0);
        }
        const auto& unlocked = record->unlockids();
        if (std::find(unlocked.begin(), unlocked.end(), sn) == unlocked.end()) record->add_unlockids(sn);
        SetBuildingTimer(*record);
    }
    UITwoManager::ShowWindow(T::ResearchDoneWindow, sn);
    NotificationManager::Instance().Notify(T::kDrawResearch, message);
}

template <class T>
void WorkshopModel<T>::OnAdded(const typename T::Added& message) {
    RecordPtr record = GetRecord(message.buildingid());
    if (!record) return;
    T::Add(*record, message);
    SetBuildingTimer(*record);
    T::NotifyAdded(record, message);
}

// Only passes the message on; the record and its timer are left unchanged here.
template <class T>
void WorkshopModel<T>::OnCancelled(const typename T::Cancelled& message) {
    if (RecordPtr record = GetRecord(message.buildingid())) T::NotifyCancelled(record, message);
}

template <class T>
void WorkshopModel<T>::OnDrawn(const typename T::Drawn& message) {
    RecordPtr record = GetRecord(message.buildingid());
    if (!record) return;
    // A queue the server has ended stays ended: the work timer is reckoned on the client's clock,
    // which a later server time may have set back, and would otherwise count its end again.
    const std::int64_t leftMs = record->lefttime() > 0 ? GetBuildingRemianTime(message.buildingid()) : 0;
    // The remaining time has to be taken before this point, because SetBuildingTimer overwrites
    // the timer from the record. If the record says 60000 ms but 20 seconds have passed, 40000 is
    // handed to Draw; without that the queue would run for 60 seconds again.
    T::Draw(*record, message, leftMs);
    SetBuildingTimer(*record);
    NotificationManager::Instance().Notify(T::kDrawn, message);
    T::ShowDrawn(message);
}

// The timer counts seconds while the records hold milliseconds, hence the factor of 1000. A
// missing or expired timer gives 0.
template <class T>
std::int64_t WorkshopModel<T>::GetBuildingRemianTime(int buildingId) const {
    Timer timer = GetBuildingTimeData(buildingId);
    if (!timer) return 0;
    const std::int64_t left = static_cast<std::int64_t>(timer->endTime) - Now();
    return left > 0 ? left * 1000 : 0;
}

template <class T>
void WorkshopModel<T>::SCBuildingTimer(const msg::SCBuildingTimer& message) {
    SetBuildingTimer(static_cast<int>(message.id()), message.type(), message.lefttime(), message.buildid());
}

template <class T>
void WorkshopModel<T>::SetBuildingTimer(int buildingId, int type, std::int64_t leftTime, int buildId) {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return;
    // Type 2 carries production and type 1 research; `buildId` is written to the field that
    // belongs to the type.
    if (type == 2) {
        record->set_lefttime(leftTime);
        record->set_buildid(buildId);
        // Being a compile-time branch, this lets traits with the flag off do without
        // kGuideTrainStep.
        if constexpr (T::GuideOnProduceTimer) {
            if (BattleHooks::GuideId() == T::kGuideTrainStep) StateHooks::GuideNext();
        }
    } else if (type == 1) {
        record->set_researchlefttime(leftTime);
        record->set_researchid(buildId);
    }
    SetBuildingTimer(*record);
}

namespace {
// The units left of a production queue of `leftSeconds` and the time left of the unit in work.
struct QueueLeft {
    std::int64_t units = 1;
    std::int64_t current = 0;
};
// Splits the time left into units, counting a started one as whole. With units of 100 seconds, 150
// left gives 2 units with 50 left on the current one, and 40 left gives 1 unit with 40.
QueueLeft UnitsLeft(std::int64_t leftSeconds, std::int64_t unitSeconds) {
    // A unit of no time cannot be counted: the whole queue is one unit.
    if (unitSeconds <= 0) return {1, leftSeconds};
    QueueLeft q{leftSeconds / unitSeconds, leftSeconds % unitSeconds};
    if (q.units < 1) {
        q.units = 1;
        if (q.current == 0) q.current = unitSeconds;
    } else if (q.current > 0) {
        ++q.units;
    } else {
        // An exact multiple means that the current unit has not begun: 200 seconds at 100 each is
        // 2 units with the full 100 left, not 0.
        q.current = unitSeconds;
    }
    return q;
}

}  // namespace

// Rebuilds the building's timer, tip and balloon from the record, and so has to follow each change
// to the record's ids or times. With no running work all spans are 0 and the timer ends now.
template <class T>
void WorkshopModel<T>::SetBuildingTimer(Record& record) {
    const int buildingId = record.building().buildingid();
    std::int64_t full = 0, left = 0, current = 0;
    if (record.researchid() > 0 && record.researchlefttime() > 0) {
        const auto& row = Formula::Get(record.researchid());
        full = row ? row->researchCostTime : 0;
        // This method runs many times for the same research, so the id is added only when it is
        // not yet listed.
        if (!IsResearching(record.researchid())) researchIds.push_back(record.researchid());
        // Whole seconds only: 1999 ms counts as 1 second.
        left = record.researchlefttime() / 1000;
        current = left;
    } else if (record.buildid() > 0 && record.lefttime() > 0) {
        const auto& row = Formula::Get(record.buildid());
        const std::int64_t unit = row ? row->produceCostTime : 0;
        left = record.lefttime() / 1000;
        const QueueLeft q = UnitsLeft(left, unit);
        current = q.current;
        // The span covers the units still open, not those already made. With 150 seconds left at
        // 100 each it is 200, which puts the start time 50 seconds in the past.
        full = std::max<std::int64_t>(0, q.units * unit);
    }
    // An existing timer object is updated in place, so holders of the shared pointer see the new
    // times.
    Timer& timer = timers[buildingId];
    if (!timer) timer = std::make_shared<BuildingTimeData>();
    // The timer holds server seconds in 64 bits: held at the int32 end, a work running past 2038
    // would read as finished.
    timer->endTime = Now() + left;
    timer->startTime = timer->endTime - full;
    BuildingTipModel& tips = BuildingTipModel::Instance();
    tips.SetFunctionTime(buildingId, Clamp32(current), Clamp32(left), Clamp32(full), "", nullptr);
    // An id that is still set with zero time means finished and waiting to be collected. The
    // record's milliseconds are tested here, not the rounded seconds, so work with 500 ms left is
    // not yet over.
    const bool over = (record.researchid() > 0 && record.researchlefttime() == 0) || (record.buildid() > 0 && record.lefttime() == 0);
    tips.SetFunctionBalloon(buildingId, over || T::HasProduct(record));
}

template <class T>
typename WorkshopModel<T>::Timer WorkshopModel<T>::GetBuildingTimeData(int buildingId) const {
    auto it = timers.find(buildingId);
    return it == timers.end() ? nullptr : it->second;
}

template <class T>
int WorkshopModel<T>::GetBuildingSkipCost(int count, int skipCost, std::int64_t remainTime, std::int64_t allTime) {
    return WorkshopFormula::SkipCost(count, skipCost, remainTime, allTime);
}

// Prices the work by the timer's live remaining time, so the price can fall while the record stays
// unchanged. With 150 seconds left, units of 100 and a skip cost of 10, the count is 2 and the
// full span 200, giving 150 / 200 x 20 = 15.
template <class T>
int WorkshopModel<T>::priceOf(const Record& record, int formulaSn, bool research) const {
    Timer timer = GetBuildingTimeData(record.building().buildingid());
    const auto& row = Formula::Get(formulaSn);
    if (!timer || !row) return 0;
    const int unit = research ? row->researchCostTime : row->produceCostTime;
    const int skip = research ? row->researchSkipCost : row->produceSkipCost;
    const std::int64_t left = timer->endTime - Now();
    const std::int64_t full = timer->endTime - timer->startTime;
    // A started unit is charged as a whole one in the count. A formula without a unit time counts
    // as 1, which avoids a division by zero.
    const int count = unit > 0 ? TruncToInt(std::ceil(static_cast<float>(left) / static_cast<float>(unit))) : 1;
    return GetBuildingSkipCost(count, skip, left, full);
}

template <class T>
int WorkshopModel<T>::GetBuildingResearchSkipCost(const Record& record) const {
    if (record.researchid() <= 0 || record.researchlefttime() <= 0) return 0;
    return priceOf(record, record.researchid(), true);
}

template <class T>
int WorkshopModel<T>::GetBuildingProduceSkipCost(const Record& record) const {
    if (record.buildid() <= 0 || record.lefttime() <= 0) return 0;
    return priceOf(record, record.buildid(), false);
}

// Uses the same order as SetBuildingTimer, research before production, so that the price belongs
// to the work the timer is counting.
template <class T>
int WorkshopModel<T>::GetBuildingSkipCost(int buildingId) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return 0;
    if (record->researchid() > 0 && record->researchlefttime() > 0) return GetBuildingResearchSkipCost(*record);
    if (record->buildid() > 0 && record->lefttime() > 0) return GetBuildingProduceSkipCost(*record);
    return 0;
}

template <class T>
void WorkshopModel<T>::CSResearch(int buildingId, int sn) const {
    typename T::CSResearch request;
    request.set_buildingid(buildingId);
    T::SetSn(request, sn);
    Functions::Net::Send(request, true);
}

// Shared by both finish-now actions, which differ only in the request type. Too few gems lead to
// the shop; otherwise the request goes out only after the player confirms. The price is for
// display and is not part of the request.
template <class T>
template <class Request>
void WorkshopModel<T>::offerFinish(int buildingId, bool show) const {
    const int price = GetBuildingSkipCost(buildingId);
    if (PlayerModel::Instance().Gem < price) {
        GoShop(buildingId, show);
        return;
    }
    Window_TwiceTokenConfirmScript::Param param;
    // Runs after this method has returned, so it holds the building id by value and no pointer to
    // the model.
    param.Action_Confirm = [buildingId] { SendFor<Request>(buildingId, true); };
    param.NeedGemNum = price;
    UITwoManager::ShowWindow(WindowType::Window_TwiceTokenConfirm, param);
}

template <class T>
void WorkshopModel<T>::CSCompleteResearch(int buildingId, bool show) const {
    offerFinish<typename T::CSCompleteResearch>(buildingId, show);
}

template <class T>
void WorkshopModel<T>::CSDrawResearch(int buildingId) const {
    SendFor<typename T::CSDrawResearch>(buildingId, true);
}

template <class T>
void WorkshopModel<T>::CSProduce(int buildingId, int sn) const {
    typename T::CSProduce request;
    request.set_buildingid(buildingId);
    T::SetSn(request, sn);
    // Production is requested with a count of 1; another count goes through CSChangeCount.
    request.set_count(1);
    Functions::Net::Send(request, true);
}

template <class T>
void WorkshopModel<T>::CSChangeCount(int buildingId, int count) const {
    typename T::CSChangeCount request;
    request.set_buildingid(buildingId);
    request.set_count(count);
    // Passes false where the other requests here pass true, so changing the count does not wait.
    Functions::Net::Send(request, false);
}

template <class T>
void WorkshopModel<T>::CSCompleteProduce(int buildingId, bool show) const {
    offerFinish<typename T::CSCompleteProduce>(buildingId, show);
}

template <class T>
void WorkshopModel<T>::CSDraw(int buildingId) const {
    SendFor<typename T::CSDraw>(buildingId, true);
}

// Picks the finish request that fits the running work and does nothing when no time is left.
// Passing false for `show` means that the building window is not reopened after a visit to the
// shop.
template <class T>
void WorkshopModel<T>::CSComplete(int buildingId) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return;
    if (record->researchid() > 0 && record->researchlefttime() > 0) CSCompleteResearch(buildingId, false);
    else if (record->buildid() > 0 && record->lefttime() > 0) CSCompleteProduce(buildingId, false);
}

template <class T>
void WorkshopModel<T>::GoShop(int buildingId, bool show) const {
    // Handed on to the gem shop as its callback. The building is looked up only when this runs, so
    // its level is current then, and a building that is gone opens nothing.
    auto reopen = [buildingId, show] {
        if (!show) return;
        auto building = HomeModel::Instance().GetBuildingByBId(buildingId);
        if (!building) return;
        Window_BuildCraftScriptParam param{building->buildingId, building->level};
        UITwoManager::ShowWindow(T::BuildingWindow, param);
    };
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize,
                             Window_TwiceNotarizeScript::NotEnoughGems([reopen] { OpenGemShop(reopen); }));
}

// Empties the containers but not the shared objects, so a record or timer held elsewhere lives on
// there. The formula positions go too, and GetWorkIndex returns 0 until a list is asked for again.
template <class T>
void WorkshopModel<T>::ClearAccount() {
    records.clear();
    timers.clear();
    researchIds.clear();
    indexBySn.clear();
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations made here. Another traits type needs a line here and a matching extern
// declaration in the header.
template class WorkshopModel<CraftTraits>;
template class WorkshopModel<TrainTraits>;
