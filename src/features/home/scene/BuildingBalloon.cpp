/*
 * Shows action bubbles over home buildings and turns a tap on one into the matching request or
 * window. The manager's Check methods each work out a condition and hand it to Keep, which creates
 * the balloon, leaves it or removes it, so they can be called repeatedly. A balloon then keeps
 * itself up to date in LateUpdate, following its target and swapping its background when the store
 * fills or empties. After a harvest, SetHarvestAnimation replaces the tappable balloon with a
 * fading one that shows the amount and removes itself through AnimCallback.
 */
#include "features/home/scene/BuildingBalloon.h"

#include "engine/Time.h"
#include "engine/Tweens.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/shop/ShopModel.h"
#include "foundation/UTweener.h"
#include "ui/DialogServices.h"
#include "ui/LayerManager.h"

namespace {
constexpr int kWatchtowerWindow = 1907;
constexpr engine::Vector2 kOver{0.0f, 0.82f};
}  // namespace

// Init runs here, before the pointer is handed out, because SetData needs the icon and background
// that Init looks up.
BuildingBalloon* BuildingBalloon::Create() {
    engine::SceneObject* view = home_scene::Instantiate("Home/BuildingBalloon", home_scene::OverlayContainer("BuildingBalloonContainer"));
    if (!view) return nullptr;
    auto* balloon = view->AddComponent<BuildingBalloon>();
    balloon->Init();
    return balloon;
}

void BuildingBalloon::Init() {
    bg_ = home_scene::Descendant<engine::Image>(&gameObject(), "Bg");
    icon_ = home_scene::Descendant<engine::Image>(&gameObject(), "Icon");
    if (bg_) SetOperateObj(&bg_->gameObject());
    SetClickEvent([this](engine::SceneObject* o) { ClickBalloon(o); });
}

// The callback is an extra that runs after the type's own action, not instead of it. The
// background starts as not full, and the next CheckResFull corrects it if the store is full.
void BuildingBalloon::SetData(Record building, BalloonType type, IconType set, const std::string& icon,
                              engine::Transform* follow, engine::Vector2 at, std::function<void()> callback) {
    target = follow;
    buildingData = std::move(building);
    ballonType = type;
    offset = {at.x, at.y, 0.0f};
    clickCallback = std::move(callback);
    home_scene::SetIcon(icon_.get(), set, icon);
    SetPosition();
    SetBgImage(false);
}

// The label is switched on here, so only balloons given an amount need to show one. A view without
// a Text child is left as it is.
void BuildingBalloon::SetText(int amount) {
    auto* found = home_scene::Descendant<engine::RectTransform>(&gameObject(), "Text");
    engine::SceneObject* text = found ? &found->gameObject() : nullptr;
    home_scene::SetActive(text, true);
    if (auto* t = text ? text->GetComponent<engine::Text>() : nullptr) t->set_text(std::to_string(amount));
}

void BuildingBalloon::SetBgImage(bool full) {
    isResFull = full;
    // The flag is stored with the picture, since CheckResFull compares against it to decide
    // whether a swap is due.
    home_scene::SetIcon(bg_.get(), IconType::BuildingFunction, full ? "Ui_building_btn_res_full" : "Ui_building_btn_res_gray");
}

// Leaves isResFull alone. It has to come after SetData, which sets the grey background and would
// overwrite this one.
void BuildingBalloon::SetVipBgImage() { home_scene::SetIcon(bg_.get(), IconType::BuildingFunction, "Ui_building_btn_res_gray_side"); }

// Fades the balloon from full alpha to 0.1 over 0.8 after a delay of 0.1, then calls finished. The
// manager passes a callback that destroys this balloon, so nothing should count on the balloon
// after the fade.
void BuildingBalloon::SetBalloonAnimInfo(std::function<void()> finished) {
    auto* fade = gameObject().GetComponent<UTweenAlpha>();
    if (!fade) return;
    fade->from = 1.0f;
    fade->to = 0.1f;
    fade->m_delay = 0.1f;
    fade->m_duration = 0.8f;
    fade->SetEnabled(true);
    fade->onFinished.Add(engine::Delegate<void()>(this, 1, std::move(finished)));
    fade->Play(true);
}

void BuildingBalloon::ClickBalloon(engine::SceneObject*) {
    const float now = engine::Time::realtimeSinceStartup();
    // A negative lastHitTime means no tap yet, so the first one always passes this test. After a
    // hit at 10.0 a tap at 10.3 is dropped and one at 10.5 goes through.
    if (lastHitTime >= 0.0f && now - lastHitTime < kClickInterval) return;
    // During the tutorial only the balloon it points at reacts. The time is recorded after this
    // test, so a refused tap does not start the waiting interval.
    if (home_scene::IsGuide() && DialogServices::GuideManagerGetGuideTf() != &gameObject()) return;
    lastHitTime = now;
    switch (ballonType) {
        case BalloonType::ResHarvest: HomeModel::Instance().CSCollectBuilding(buildingData); break;
        case BalloonType::WatchtowerHarvest: home_scene::ShowWindow(kWatchtowerWindow); break;
        case BalloonType::Training:
            if (buildingData) TrainModel::Instance().CSTrainCollect(buildingData->buildingId, false);
            break;
        case BalloonType::Forge:
            if (buildingData) CraftModel::Instance().CSCraftCollect(buildingData->buildingId);
            break;
        case BalloonType::Vip: ShopModel::CSObtainVipDailyReward(); break;
        // The harvest animation has no action of its own, so tapping a fading balloon sends
        // nothing.
        default: break;
    }
    if (clickCallback) clickCallback();
}

// Dragging across a harvest balloon collects it too, so one swipe can gather from several. The
// interval in ClickBalloon is kept per balloon and does not hold up its neighbours.
void BuildingBalloon::OnBeginDrag(engine::SceneObject* node) {
    HomeScreenElement::OnBeginDrag(node);
    if (ballonType == BalloonType::ResHarvest) ClickBalloon(node);
}

void BuildingBalloon::Dispose() {
    target = nullptr;
    buildingData.reset();
    engine::Object::Destroy(&gameObject());
}

void BuildingBalloon::LateUpdate() {
    SetPosition();
    CheckResFull();
}

// The offset grows with the map's zoom and is divided by the screen's enlargement when that is not
// by width. With zoom 1.5, enlargement 1.2 and an offset of 0.82, the balloon sits 0.82 * 1.25 =
// 1.025 above its target. Once the target is gone the balloon stays where it was.
void BuildingBalloon::SetPosition() {
    engine::Transform* t = target.get();
    if (!t) return;
    const float zoom = ScreenMoveCtl::Current ? ScreenMoveCtl::Current->CurrentScale() : 1.0f;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    float m = 1.0f;
    if (info && !info->IsEnlargeWidth && info->EnlargeMultiple > 0.0f) m = info->EnlargeMultiple;
    transform().SetPosition(t->position() + offset * (zoom / m));
}

void BuildingBalloon::CheckResFull() {
    if (!buildingData) return;
    // Starting from the current flag means building types without a store never trigger a swap.
    // The picture is set only on a change, not on each update.
    bool full = isResFull;
    if (buildingData->IsResBuilding()) full = buildingData->IsResFull();
    else if (buildingData->buildingType == eBuildingType::Watchtower) full = WatchtowerModel::Instance().IsResFull();
    if (full != isResFull) SetBgImage(full);
}

BuildingBalloon* BuildingBalloonMgr::Get(BalloonType type) const {
    auto it = balloonDic.find(type);
    return it == balloonDic.end() ? nullptr : it->second.get();
}

std::string BuildingBalloonMgr::HarvestIcon() const {
    // Without a building, or for one that is not a farm, this gives the iron icon.
    return buildingData && buildingData->buildingType == eBuildingType::Farm ? "icon_resource_food" : "icon_resource_iron";
}

// Brings the balloon of one type in line with its condition. An existing balloon is kept
// untouched, so a changed icon or offset shows only after the old one was destroyed. An entry
// whose view is gone reads as null and gets a new balloon.
void BuildingBalloonMgr::Keep(bool condition, BalloonType type, IconType set, const std::string& icon, engine::Vector2 offset) {
    if (!condition) return DestroyPao(type);
    if (Get(type)) return;
    BuildingBalloon* balloon = BuildingBalloon::Create();
    if (!balloon) return;
    balloonDic[type] = balloon;
    balloon->SetData(buildingData, type, set, icon, owner.get(), offset, nullptr);
}

void BuildingBalloonMgr::CheckHarvest() {
    Keep(buildingData && buildingData->level > 0 && buildingData->IsHarvest(), BalloonType::ResHarvest, IconType::Token,
         HarvestIcon(), kOver);
}

void BuildingBalloonMgr::CheckTrain(int buildingId) {
    Keep(BuildingTipModel::Instance().IsBalloon(buildingId), BalloonType::Training, IconType::BuildingFunction,
         "Ui_building_btn_training_collect", kOver);
}

void BuildingBalloonMgr::CheckForge(int buildingId) {
    const bool on = BuildingTipModel::Instance().IsBalloon(buildingId);
    // The item icon is asked for only when the balloon is wanted; otherwise Keep ignores the icon.
    Keep(on, BalloonType::Forge, IconType::Item, on ? CraftModel::Instance().GetCraftItemIcon(buildingId) : std::string(), kOver);
}

void BuildingBalloonMgr::CheckWatchtower() {
    Keep(WatchtowerModel::Instance().IsHarvest(), BalloonType::WatchtowerHarvest, IconType::BattleUI,
         "battle_frame_top_loot_resources", {-0.1f, 0.9f});
}

void BuildingBalloonMgr::CheckVip() {
    const bool was = Get(BalloonType::Vip) != nullptr;
    Keep(ShopModel::IsVipReceive(), BalloonType::Vip, IconType::Token, "icon_resource_gem", {0.5f, 0.4f});
    // Only a balloon made by this call needs the side background. It lasts, because a balloon
    // without a building is skipped by CheckResFull.
    if (BuildingBalloon* balloon = was ? nullptr : Get(BalloonType::Vip)) balloon->SetVipBgImage();
}

void BuildingBalloonMgr::SetHarvestAnimation(int amount) {
    // One animation at a time: while a balloon is fading, a further amount is not shown.
    if (Get(BalloonType::ResHarvestAnimation)) return;
    BuildingBalloon* balloon = BuildingBalloon::Create();
    if (!balloon) return;
    balloon->SetBalloonAnimInfo([this] { AnimCallback(); });
    balloonDic[BalloonType::ResHarvestAnimation] = balloon;
    if (buildingData) {
        balloon->SetData(buildingData, BalloonType::ResHarvestAnimation, IconType::Token, HarvestIcon(), owner.get(), kOver, nullptr);
        balloon->SetText(amount);
        // The tappable balloon goes only after its replacement stands, and only the type that was
        // harvested is removed.
        DestroyPao(BalloonType::ResHarvest);
    } else {
        balloon->SetData(nullptr, BalloonType::ResHarvestAnimation, IconType::Token, "icon_resource_gem", owner.get(), {0.5f, 0.4f},
                         nullptr);
        balloon->SetVipBgImage();
        // The VIP reward says what it gave, as a building's harvest does.
        balloon->SetText(amount);
        DestroyPao(BalloonType::Vip);
    }
}

void BuildingBalloonMgr::DestroyPao(BalloonType type) {
    auto it = balloonDic.find(type);
    if (it == balloonDic.end()) return;
    BuildingBalloon* balloon = it->second.get();
    // The entry leaves the map before the balloon is disposed, so Get no longer finds it from that
    // point on.
    balloonDic.erase(it);
    if (balloon) balloon->Dispose();
}

void BuildingBalloonMgr::Dispose() {
    // Balloons are disposed in place and the map is cleared afterwards; calling DestroyPao here
    // would erase entries under the running loop.
    for (auto& [type, balloon] : balloonDic)
        if (BuildingBalloon* b = balloon.get()) b->Dispose();
    balloonDic.clear();
    owner = nullptr;
    buildingData.reset();
}
