/*
 * Drives the VIP pet: works out the state of the pass, loads the matching skeleton and shows the
 * figure, title and count that fit the state. Opening creates the balloons and subscribes to the
 * frame timer and two notifications; closing undoes this but keeps the loaded pet. The timer
 * recomputes the state and refreshes the view every tenth frame, while a pet is loaded only on
 * opening or on a VIP update. Loads answer later through a callback, so the name last asked for
 * decides whether the answer is still wanted.
 */
#include "features/home/scene/HomeVipReceive.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "engine/Animation.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "features/home/scene/BuildingBalloon.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/shop/ShopModel.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "protocol/schema/account.pb.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {
constexpr const char* kHarvestGem = "ApplicationCMD_HARVEST_Gem";
constexpr const char* kVipUpdate = "ApplicationCMD_VIPUPDATE";
constexpr const char* kLoop = "animation";
constexpr const char* kClick = "animation1";
constexpr int kCollectSound = 2004, kClickSound = 2025, kFirstVipSn = 201, kEveryFrames = 10;
constexpr float kPetScale = 0.14f;

engine::Transform* Find(engine::Transform* root, const char* path) {
    engine::SceneObject* o = root ? home_scene::Child(&root->gameObject(), path) : nullptr;
    return o ? &o->transform() : nullptr;
}
}  // namespace

HomeVipReceive::HomeVipReceive(engine::SceneObject* node) {
    if (!node) return;
    m_Transform = &node->transform();
    Rect_Model = Find(&node->transform(), "Model");
    Rect_Time = Find(&node->transform(), "Time");
    Text_Title = home_scene::Get<engine::Text>(node, "Title");
    Text_Time = home_scene::Get<engine::Text>(node, "Time/CoolTime");
    if (engine::SceneObject* collider = home_scene::Child(node, "Collider")) {
        auto* item = collider->GetComponent<HomeScreenElement>();
        if (!item) item = collider->AddComponent<HomeScreenElement>();
        // The callback holds a bare this, and the scene element may outlive this object. The token
        // dies with the object, so an expired one means that this must not be touched.
        std::weak_ptr<bool> live = alive;
        item->SetClickEvent([this, live](engine::SceneObject*) {
            if (!live.expired()) OnClickModel();
        });
    }
}

void HomeVipReceive::OnClickModel() {
    // Computed afresh, because m_VipState can lag by several frames.
    const VipState state = ComputeState();
    if (state == VipState::VipInvalid || state == VipState::VipInvalided) {
        home_scene::ShowWindow(WindowType::Window_Shop, Window_ShopScriptParam{OpenShopType::Gems, {}, {}});
        home_scene::ShowWindow(WindowType::Window_BuyVip);
        return;
    }
    if (state != VipState::Vip) return;
    // The pet's answer alone is a tap that seems to do nothing on a phone without sound: a running
    // pass leads to the window that tells its remaining time and sells more.
    home_scene::ShowWindow(WindowType::Window_BuyVip);
    engine::SkeletalAnimation* skeleton = m_SkeletonGraphic.get();
    // The window above opens on each tap, but the pet's answer does not restart while one is still
    // playing.
    if (!skeleton || m_IsClickModel) return;
    engine::TrackEntry* once = skeleton->SetAnimation(0, kClick, false);
    if (!once) return;
    m_IsClickModel = true;
    home_scene::PlaySound(kClickSound);
    // Queued behind the one-shot on the same track, so the pet falls back into its loop without
    // help from OnUpdate.
    skeleton->AddAnimation(0, kLoop, true, 0.0f);
    // Taps stay unanswered until one second past the clip: tapped at 50 with a clip ending at 2,
    // the pet answers again from 53. OnUpdate lifts the block.
    m_ClickUntil = engine::Time::time() + once->animationEnd() + 1.0f;
}

// Closing is the owner's: a screen torn down at exit finds the frame's events gone already.
HomeVipReceive::~HomeVipReceive() = default;

engine::SceneObject* HomeVipReceive::figure() const {
    engine::Transform* t = m_Transform.get();
    return t ? &t->gameObject() : nullptr;
}

engine::SceneObject* HomeVipReceive::timeGroup() const {
    engine::Transform* t = Rect_Time.get();
    return t ? &t->gameObject() : nullptr;
}

void HomeVipReceive::OnOpen() {
    if (opened) return;
    opened = true;
    m_BalloonMgr = std::make_unique<BuildingBalloonMgr>(m_Transform.get());
    // The state must come before LoadModel, which loads nothing unless the pass is running, and
    // before RefreshView, which shows what the state says.
    m_VipState = ComputeState();
    LoadModel();
    RefreshView();
    update.Start();
    NotificationManager::Instance().Add(kHarvestGem, harvest);
    NotificationManager::Instance().Add(kVipUpdate, vipUpdate);
}

void HomeVipReceive::OnClose() {
    if (!opened) return;
    opened = false;
    if (m_BalloonMgr) m_BalloonMgr->Dispose();
    m_BalloonMgr.reset();
    update.Stop();
    NotificationManager::Instance().Remove(kHarvestGem, harvest);
    NotificationManager::Instance().Remove(kVipUpdate, vipUpdate);
}

// Two names are easily confused. VipInvalid is a pass that still runs but is about to end, titled
// as expiring; VipInvalided is one that has ended, titled as expired. A player without a running
// pass gets VipInvalided or None, so the pet itself shows only in the first two states.
VipState HomeVipReceive::ComputeState() {
    if (PlayerModel::Instance().IsVip()) return ShopModel::IsVipInvalid() ? VipState::VipInvalid : VipState::Vip;
    return ShopModel::IsVipInvalided() ? VipState::VipInvalided : VipState::None;
}

const char* HomeVipReceive::ModelName(int vipSn) {
    // Pack 201 has its own pet and any other pack shares the second one, so a change from 202 to
    // 203 gives the same name and LoadModel keeps the pet it has.
    return vipSn == kFirstVipSn ? "vip_chongwu_zhuti_long_1" : "vip_chongwu_zhuti_long_2";
}

void HomeVipReceive::LoadModel() {
    if (m_VipState != VipState::Vip && m_VipState != VipState::VipInvalid) return;
    const std::string name = ModelName(PlayerModel::Instance().VipSn);
    // The name alone is not enough: m_ModelName keeps its old value after the pet is cleared, so
    // the body has to be there too.
    if (m_BodyObj && m_ModelName == name) return;
    engine::Transform* parent = Rect_Model.get();
    if (!parent) return;
    while (parent->childCount() > 0) engine::Object::DestroyImmediate(&parent->GetChild(0)->gameObject());
    m_BodyObj = nullptr;
    m_SkeletonGraphic = nullptr;
    parent->SetLocalPosition({0, 32, 0});
    // Set before the request goes out, because a loader may answer at once and OnModelLoaded turns
    // away a name that differs from this one.
    m_Loading = name;
    std::weak_ptr<bool> live = alive;
    AssetItemCallback done([this, live, name](const LoadAssetItemPtr& item) {
        if (live.expired() || !item || !item->Obj) return;
        auto tmpl = item->Obj->As<engine::ViewTemplate>();
        OnModelLoaded(name, tmpl ? tmpl->Prototype() : nullptr);
    });
    // The hook wins when it is set. Without it and before the asset layer has started, no load is
    // asked for and the model node stays empty.
    if (LoadPet) LoadPet(name, done);
    else if (ResourcesManager::instance().IsInit())
        AssetItemManager_Spine::Instance().LoadOneAssetItemAsync(name, done, AssetLoadedEvents::none);
}

void HomeVipReceive::OnModelLoaded(const std::string& name, engine::SceneObject* prototype) {
    // Only the last asked-for pet is placed: an earlier load arriving late places nothing.
    engine::Transform* parent = Rect_Model.get();
    if (!prototype || !parent || name != m_Loading) return;
    engine::SceneObject* body = engine::SceneObject::Instantiate(*prototype, &parent->gameObject(), false);
    if (!body) return;
    m_ModelName = name;
    body->SetActive(true);
    body->transform().SetLocalScale({kPetScale, kPetScale, kPetScale});
    body->transform().SetLocalPosition({0, 0, 0});
    m_BodyObj = body;
    m_SkeletonGraphic = body->GetComponentInChildren<engine::SkeletalAnimation>(true);
    // The loop starts just below, so a pass already expiring needs no second start from
    // RefreshView. For a pass in plain Vip the flag stays false, and RefreshView calls PlayLoop
    // once when the state turns to VipInvalid.
    m_IsPlayAnimation = m_VipState == VipState::VipInvalid;
    if (engine::SkeletalAnimation* skeleton = m_SkeletonGraphic.get()) skeleton->SetAnimation(0, kLoop, true);
    m_IsClickModel = false;
}

void HomeVipReceive::PlayLoop() {
    engine::SkeletalAnimation* skeleton = m_SkeletonGraphic.get();
    if (!skeleton) return;
    engine::TrackEntry* current = skeleton->GetCurrent(0);
    // A loop already playing is left alone; setting it again would throw it back to its first
    // frame.
    if (current && current->animation() && current->animation()->name == kLoop) return;
    skeleton->SetAnimation(0, kLoop, true);
}

void HomeVipReceive::RefreshView() {
    LanguageManager& language = LanguageManager::Instance();
    engine::Text* titleText = Text_Title.get();
    engine::SceneObject* titleGo = titleText ? &titleText->gameObject() : nullptr;
    switch (m_VipState) {
        case VipState::Vip:
        case VipState::VipInvalid: {
            home_scene::SetActive(figure(), true);
            home_scene::SetActive(m_BodyObj.get(), true);
            const int wait = ShopModel::GetVipReceiveTime();
            // With nothing left to wait for, the count is hidden and its old text stays unseen.
            home_scene::SetActive(timeGroup(), wait > 0);
            // The count is to the next daily gems, not to the pass's end the shop shows: it says so,
            // or "23h 17m" here beside "6d 23h" there reads as two ends of one pass.
            if (engine::Text* time = Text_Time.get(); time && wait > 0)
                time->set_text(language.GetLanguageText("main_ui_vip_next_gems_txt", TimeHelper::ToTimeText4(wait)));
            const bool expiring = m_VipState == VipState::VipInvalid;
            home_scene::SetActive(titleGo, expiring);
            if (titleText && expiring) titleText->set_text(language.GetLanguageText("main_ui_vip_pass_expiring_txt"));
            break;
        }
        case VipState::VipInvalided:
            home_scene::SetActive(figure(), true);
            home_scene::SetActive(m_BodyObj.get(), false);
            home_scene::SetActive(timeGroup(), false);
            home_scene::SetActive(titleGo, true);
            if (titleText) titleText->set_text(language.GetLanguageText("main_ui_vip_pass_expired_txt"));
            break;
        case VipState::None:
            // The title needs no call here, as it sits under the figure and vanishes with it.
            home_scene::SetActive(figure(), false);
            home_scene::SetActive(m_BodyObj.get(), false);
            home_scene::SetActive(timeGroup(), false);
            break;
    }
    if (m_VipState == VipState::VipInvalid && !m_IsPlayAnimation) {
        PlayLoop();
        m_IsPlayAnimation = true;
    }
}

void HomeVipReceive::OnUpdate() {
    // Checked in each frame, ahead of the throttle below, so the block ends on time.
    if (m_IsClickModel && engine::Time::time() >= m_ClickUntil) m_IsClickModel = false;
    // Lets through frames 10, 20, 30 and so on; the balloon check, the state and the texts need no
    // finer step.
    if (engine::Time::frameCount() % kEveryFrames != 0) return;
    if (m_BalloonMgr) m_BalloonMgr->CheckVip();
    m_VipState = ComputeState();
    RefreshView();
}

void HomeVipReceive::OnHarvest(const std::any& value) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such a notification is ignored.
    const auto* reply = std::any_cast<msg::SCObtainVipDailyReward>(&value);
    if (!reply) return;
    home_scene::PlaySound(kCollectSound);
    const int amount = reply->dropinfo().diamond();
    engine::Transform* from = m_Transform.get();
    ResourceHarvestManager& flights = ResourceHarvestManager::Instance();
    // Only the gem flight is given the amount; the ticket and talent flights pass 0.
    flights.Play(eHarvestTarget::MainGem, amount, from, {0.5f, 1.0f, 0.0f}, 5);
    flights.Play(eHarvestTarget::MainTicket, 0, from, {0.3f, 1.0f, 0.0f}, 3);
    if (TalentModel::Instance().TalentSwitch()) flights.Play(eHarvestTarget::MainTalentItem, 0, from, {0.3f, 1.0f, 0.0f}, 3);
    if (m_BalloonMgr) m_BalloonMgr->SetHarvestAnimation(amount);
}

void HomeVipReceive::OnVipUpdate(const std::any&) {
    // Recomputed first because LoadModel goes by it. A player who buys a pass after opening gets
    // the pet here, as the frame update never loads one. Texts and visibility follow with the next
    // throttled refresh.
    m_VipState = ComputeState();
    LoadModel();
}
