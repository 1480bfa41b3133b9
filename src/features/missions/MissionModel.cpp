/*
 * Keeps the player's missions and box missions, sends claims, and turns a granted claim into what
 * the player sees. CSMissionComplete sends the request; the reply enters SCMissionComplete, where
 * ConfTask::OnClaimAnswer picks a reward window, a tip or nothing. Box missions are loaded whole
 * by InitBoxMission and then patched by type, each patch notifying the box listeners. Clear puts
 * the model back to its state before the first load.
 */
#include "features/missions/MissionModel.h"

#include <algorithm>
#include <any>
#include <exception>
#include <memory>
#include <string>

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/missions/guide/GuideManager.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kFromDailyTaskTop = 8;
constexpr int kGuideClaimStep = 160006;
constexpr int kClaimEvent = 60201;

void BoxesChanged() { NotificationManager::Instance().Notify("ApplicationCMD_MISSION_BOX_UPDATE"); }

void AdvanceGuideIfRunning() {
    if (GuideManager::Instance().IsGuide()) GuideManager::Instance().Next();
}
}  // namespace

MissionModel& MissionModel::Instance() {
    static MissionModel model;
    return model;
}

std::vector<MissionData> MissionModel::Missions() const { return IsInit() ? GetSYValue() : std::vector<MissionData>{}; }

std::vector<MissionRecord> MissionModel::Records() const {
    std::vector<MissionRecord> out;
    for (const MissionData& m : Missions()) out.push_back({m.MissionSn, m.Progress});
    return out;
}

std::int32_t MissionModel::ClaimableCount() const { return MissionPages::Badge(Missions()); }

void MissionModel::CSMissionComplete(std::int32_t missionSn) {
    sn = missionSn;
    msg::CSMissionComplete request;
    request.set_missionsn(missionSn);
    Functions::Net::Send(request, true);
}

void MissionModel::SCMissionComplete(const msg::SCMissionComplete& reply) {
    GuideManager& guide = GuideManager::Instance();
    // On this guide step the reply does nothing but advance the guide: no reward window, tip or
    // analytics follow, and Window_MissionGetReward is not hidden from here.
    if (guide.Id() == kGuideClaimStep) {
        guide.Next();
        return;
    }
    // Hidden before the answer is looked at, so it closes even when nothing else is shown.
    UITwoManager::HideWindow(WindowType::Window_MissionGetReward);
    // The analytics name the mission the server granted, which a second claim sent before this
    // reply would otherwise misname.
    const std::string claimed = std::to_string(reply.missionsn());
    const ConfTask::ClaimAnswer answer = ConfTask::OnClaimAnswer(reply.missionsn());
    switch (answer.show) {
        case ConfTask::ClaimShow::RewardWindow: {
            DataCollectionManager::Instance().TaskDataCollection(kClaimEvent, claimed);
            SDKManager::ZorvikVukoEventSend(answer.event, std::vector<std::string>{"titel", claimed});
            param::Window_ChapterBoxGetRewardScript reward;
            reward.FromType = kFromDailyTaskTop;
            // The drop info is copied into a shared object, so the window's record does not depend
            // on how long the reply lives.
            reward.DDropInfo = std::make_shared<msg::DDropInfo>(reply.dropinfo());
            UITwoManager::ShowWindow(WindowType::Window_SummonBoxGetReward, std::any(std::move(reward)));
            AdvanceGuideIfRunning();
            return;
        }
        // Neither records the claim nor advances the guide, unlike the two other outcomes.
        case ConfTask::ClaimShow::Nothing: return;
        case ConfTask::ClaimShow::Tip:
            TipManager::Instance().ShowErrorTip(std::string(ConfTask::kClaimTip), 0, true, 1);
            DataCollectionManager::Instance().TaskDataCollection(kClaimEvent, claimed);
            AdvanceGuideIfRunning();
            return;
    }
}

namespace {
// A box's progress counts up from nothing: a negative one reads as none.
msg::DBoxMission Bounded(msg::DBoxMission box) {
    // A progress of -3 becomes 0 and 7 stays 7; a box sent without progress keeps the field unset.
    if (box.has_progress()) box.set_progress(std::max(box.progress(), 0));
    return box;
}
}  // namespace

// Replaces the whole set, so a type the message leaves out is gone afterwards. If a type occurs
// twice, the later box wins. Unlike the two updates below, this load sends no notification.
void MissionModel::InitBoxMission(const msg::SCBoxMissionInit& msg) {
    boxMissonDic.clear();
    RefreshAmount = msg.refreshamount();
    NextAddTime = msg.nextaddtime();
    for (const msg::DBoxMission& box : msg.missions()) boxMissonDic[box.type()] = Bounded(box);
    IsInitBoxMisson = true;
}

void MissionModel::UpdateBoxMission(const msg::SCBoxMissionUpdate& msg) {
    RefreshAmount = msg.refreshamount();
    NextAddTime = msg.nextaddtime();
    // Changed and added boxes are both written by type, whether or not the type is already there.
    // Types not named in the message stay as they are.
    for (const msg::DBoxMission& box : msg.mod()) boxMissonDic[box.type()] = Bounded(box);
    for (const msg::DBoxMission& box : msg.add()) boxMissonDic[box.type()] = Bounded(box);
    BoxesChanged();
}

// Swaps a single box and leaves RefreshAmount and NextAddTime as the last message set them.
void MissionModel::UpdateBoxMissionNow(const msg::SCBoxMissionRefreshNow& msg) {
    boxMissonDic[msg.mission().type()] = Bounded(msg.mission());
    BoxesChanged();
}

void MissionModel::Jump(const ConfTask& row) {
    JumpManager::Data args;
    for (std::int32_t value : row.JumpArgs()) args.emplace_back(value);
    // A jump that throws a standard exception is logged and ends here, so the click that started
    // it carries on.
    try {
        JumpManager::Instance().Jump(static_cast<eTaskJumpType>(row.taskJumpType), args);
    } catch (const std::exception& e) {
        engine::EngineLog::Error(engine::Format("跳转任务报错 e == {0}", e.what()));
    }
}

// Also drops the change callback, so a window that still wants updates has to set it again.
void MissionModel::Clear() {
    Qingchu();
    MissionModelUpdate = nullptr;
    sn = 0;
    boxMissonDic.clear();
    NextAddTime = 0;
    RefreshAmount = 0;
    IsInitBoxMisson = false;
}
