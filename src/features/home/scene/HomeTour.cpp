#include "features/home/scene/HomeTour.h"

#include "features/ViewTour.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/ScreenHome.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "foundation/OrbexUtil.h"
#include "protocol/schema/records.pb.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kHouseId = 2;

ScreenMoveCtl* Map() {
    auto* screen = UIOneManager::Navigator ? dynamic_cast<ScreenHome*>(UIOneManager::GetScreen(ScreenHome::kScreenId)) : nullptr;
    return screen ? screen->screenMoveCtl() : nullptr;
}

// The view the home screen opens at, put back after each stop that moved it.
void Look(float scale, engine::Vector2 point) {
    if (ScreenMoveCtl* map = Map()) {
        map->SetScale(scale);
        map->SetPoint(point);
        map->UpdatePosition(false, false);
    }
}
void Initial() { Look(1.5f, {-12.0f, -256.0f}); }

// The home stops picture the scene: the pop-ups the sample player's login queued (packs, the
// wheel) have their own stops and would otherwise stand over it.
void PopUpsAway() {
    MessageQueueManager::Instance().Clear();
    if (UITwoManager::Navigator) UITwoManager::HideAllWindow();
}
void Uncovered() {
    PopUpsAway();
    Initial();
}
constexpr const char* kVideoSwitch = "reward_video_func_open";

// The server's video switch, as its switch push sets it.
void SetVideoSwitch(const std::string& value) {
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> list;
    msg::DGameSwitch* entry = list.Add();
    entry->set_switchkey(kVideoSwitch);
    entry->set_switchvalue(value);
    ApplicationModel::Instance().SetSwitch(list);
    NotificationManager::Instance().Notify(ApplicationCMD::SERVER_SWITCH_UPDATE);
}

// A pass of ten days from the first pack, today's gems waiting: the pet stands by the service
// building with its gem balloon, and the video balloon above the keep. All is put back afterwards.
struct VipPass {
    std::int64_t expiry = 0, lastReward = 0;
    std::int32_t pack = 0;
    std::string videos;
};
VipPass& Saved() {
    static VipPass pass;
    return pass;
}
void LendVipPass() {
    PlayerModel& player = PlayerModel::Instance();
    Saved() = {player.VipExpireTime, player.LastVipRewardTime, player.VipSn, ApplicationModel::Instance().GetSwitch(kVideoSwitch)};
    SetVideoSwitch("1");
    player.VipExpireTime = PlayerInfoModel::Instance().CurrentTimestamp() + 10 * 86400 + 3600;
    player.LastVipRewardTime = 0;
    player.VipSn = 201;
}
void ReturnVipPass() {
    PlayerModel& player = PlayerModel::Instance();
    player.VipExpireTime = Saved().expiry;
    player.LastVipRewardTime = Saved().lastReward;
    player.VipSn = Saved().pack;
    SetVideoSwitch(Saved().videos);
    Initial();
}
}  // namespace

void HomeTour::InitialView() { Initial(); }

// Each stop frames one part of the town between the HUD's panels: the keep's quarter at the
// opening zoom and zoomed out, the locked areas to the west, the service, the pet and the wheel to
// the east, and the lake at the town's foot, alone in the frame at the closest zoom.
void HomeTour::AddStops() {
    const int id = ScreenHome::kScreenId;
    ViewTour::Add({id, "ScreenHome", Uncovered, [] {}, 20});
    ViewTour::Add({id, "ScreenHome_ZoomIn", [] { Look(2.4f, {-70.0f, 2175.0f}); }, Initial, 5});
    ViewTour::Add({id, "ScreenHome_ZoomOut", [] { Look(1.3f, {30.0f, -235.0f}); }, Initial, 5});
    // At the lowest zoom the quarter's three columns are wider than the room the event column
    // leaves: the westmost runs off the edge so that the east plates stand clear of the column.
    ViewTour::Add({id, "ScreenHome_LockedAreas", [] { Look(1.4f, {1046.0f, 10.0f}); }, Initial, 5});
    ViewTour::Add({id, "ScreenHome_VipAndService",
                   [] {
                       LendVipPass();
                       Look(1.4f, {-1220.0f, 50.0f});
                   },
                   ReturnVipPass, 30});
    ViewTour::Add({id, "ScreenHome_Waterfall", [] { Look(1.4f, {0.0f, 1225.0f}); }, Initial, 5});
    // An upgrade the loopback server starts: the house shows its busy picture and its bar.
    ViewTour::Add({id, "ScreenHome_Upgrade",
                   [] {
                       Initial();
                       if (HomeModel::Instance().GetBuildingByBId(kHouseId)) HomeModel::Instance().CSUpgradeBuilding(kHouseId);
                       // The answer's pushes pop a pack up over the scene; the pack has its own stop.
                       OrbexUtil::SetFrameOut(25, [] { PopUpsAway(); });
                   },
                   [] {}, 40});
}
