/*
 * Draws the count-down bars over a building and decides when each one exists. BuildingTimeMgr
 * looks up the timer records in BuildingTipModel, creates a bar when work is running and destroys
 * it when none is. Text and fill move on when SetData or SetTime is called, so the checks have to
 * be repeated; the position follows the building each frame through SceneFollow.
 */
#include "features/home/scene/BuildingTime.h"

#include <algorithm>

#include "engine/Format.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"

BuildingTime::BuildingTime(engine::SceneObject* view) : view_(view) {
    engine::SceneObject* root = view;
    // Descendants, wherever the template nests them: the fill sits inside its frame.
    fore = home_scene::Descendant<engine::Image>(root, "Fore");
    time = home_scene::Descendant<engine::Text>(root, "CoolTime");
    engine::Transform* info = root ? root->transform().FindDescendant("BuildQueueInfo") : nullptr;
    queueInfo = info ? &info->gameObject() : nullptr;
    queue = home_scene::Descendant<engine::Text>(queueInfo.get(), "QueueText");
    home_scene::SetActive(queueInfo.get(), false);
    if (view) follow = view->AddComponent<SceneFollow>();
}

// With the data dropped, a later SetTime returns at its first test.
void BuildingTime::Destroy() {
    data.reset();
    if (engine::SceneObject* v = view_.get()) engine::Object::DestroyImmediate(v);
    view_ = nullptr;
}

// Destroy has to come before the reset, since the destructor alone would leave the view in the
// scene. An empty slot is fine.
void BuildingTimeMgr::DestroyCommonTime(std::unique_ptr<BuildingTime>& slot) {
    if (slot) slot->Destroy();
    slot.reset();
}

void BuildingTime::SetData(std::shared_ptr<BuildingTimeData> record, engine::Transform* target, float x, float y) {
    // Records are compared by pointer: handing in the same object again keeps an expired callback
    // from running twice, while a new object arms it anew.
    if (record != data) calledBack = false;
    data = std::move(record);
    if (SceneFollow* f = follow.get()) {
        f->target = target;
        f->offset = {x, y, 0.0f};
    }
    SetTime();
    SetPosition();
}

void BuildingTime::SetTime() {
    if (!data) return;
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    const std::int64_t left = data->endTime - now;
    // The end second itself counts as expired: with endTime 1000, a now of 999 still draws one
    // second, and 1000 goes to the callback.
    if (left >= 1) {
        if (engine::Text* t = time.get()) t->set_text(TimeHelper::ToTimeText4(left));
        // A timer of no length is all done rather than a division by zero.
        const float span = static_cast<float>(data->progressEndTime - data->startTime);
        // With startTime 100, progressEndTime 300 and now 150 the fill is 50 / 200 = 0.25. The
        // clamp covers a now outside that span, which can happen because progressEndTime is a
        // separate field from endTime.
        const float fill = span > 0.0f ? static_cast<float>(now - data->startTime) / span : 1.0f;
        if (engine::Image* f = fore.get()) f->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
        std::int32_t busy = 0;
        const bool show = isBuildQueue && BuildQueueModel::Instance().GetBusyQueueCount(busy);
        home_scene::SetActive(queueInfo.get(), show);
        if (show && queue) queue->set_text(engine::Format("{0}/2", busy));
    } else if (data->callBack && !calledBack) {
        // Marked before the call, so a callback that refreshes this bar with the same record does
        // not start itself again.
        calledBack = true;
        data->callBack();
    }
}

void BuildingTime::SetPosition() {
    // Places the bar at once instead of waiting for the next LateUpdate.
    if (SceneFollow* f = follow.get()) f->Apply();
}

std::unique_ptr<BuildingTime> BuildingTimeMgr::CreateCommonTime() {
    engine::SceneObject* view = home_scene::Instantiate("Home/BuildingTime", home_scene::OverlayContainer("BuildingTimeContainer"));
    // A failed load leaves the slot empty, and the next check tries again.
    return view ? std::make_unique<BuildingTime>(view) : nullptr;
}

bool BuildingTimeMgr::CheckBuilding() {
    if (buildingData && buildingData->IsBusy()) {
        // During the guide an existing bar stays up without a refresh, and the expiry test below
        // is skipped too.
        if (buildingTime && home_scene::IsGuide()) return true;
        auto record = BuildingTipModel::Instance().GetBuildingTimeData(buildingData->buildingId);
        // A difference of 0 still passes, so a record ending in that same second reaches SetData
        // with nothing left and gets its callback.
        if (buildingData->timerEndTime - PlayerInfoModel::Instance().CurrentTimestamp() >= 0 && record) {
            if (!buildingTime) {
                buildingTime = CreateCommonTime();
                // Must precede SetData, which already draws the queue text.
                if (buildingTime) buildingTime->SetBuildQueue();
            }
            if (buildingTime) buildingTime->SetData(record, owner.get(), 0.0f, 0.6f);
            return true;
        }
    }
    DestroyCommonTime(buildingTime);
    return false;
}

void BuildingTimeMgr::CheckFunction(int buildingId, std::unique_ptr<BuildingTime>& slot) {
    BuildingTipModel::Timer record;
    if (!BuildingTipModel::Instance().IsCountDown(buildingId, record) || !record) {
        DestroyCommonTime(slot);
        return;
    }
    if (!slot) slot = CreateCommonTime();
    if (slot) slot->SetData(record, owner.get(), 0.0f, 0.6f);
}

void BuildingTimeMgr::Dispose() {
    // Clearing owner and record first means a later CheckBuilding finds no work and returns false.
    owner = nullptr;
    buildingData.reset();
    DestroyCommonTime(buildingTime);
    DestroyCommonTime(trainingTime);
    DestroyCommonTime(forgeTime);
}
